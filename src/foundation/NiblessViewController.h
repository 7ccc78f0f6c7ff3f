#pragma once

#include "platform/core/Responder.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The base of view controllers that build their view in code. `build()` is
// the step subclasses override to make the view, assign it and fill it. It runs
// after construction, so the subclass's own fields are set: make controllers
// with `create<T>()` (builds at once), `create<T>(true)` (the client calls
// build() later) or `createWithNibName<T>()` (builds; no interface file is ever
// loaded). A controller made with a build closure runs that instead of build().
class NiblessViewController : public Responder {
public:
    NiblessViewController() = default;
    // Runs `buildFunc` once; build() is not called.
    explicit NiblessViewController(const std::function<void()>& buildFunc);
    ~NiblessViewController() override;

    template<class T, class... Args>
    static std::unique_ptr<T> create(bool delayedBuild = false, Args&&... args) {
        auto controller = std::make_unique<T>(std::forward<Args>(args)...);
        if (!delayedBuild)
            controller->build();
        return controller;
    }

    template<class T, class... Args>
    static std::unique_ptr<T> createWithNibName(const std::optional<std::string>& nibName,
                                                const std::optional<std::string>& bundle, Args&&... args) {
        auto controller = std::make_unique<T>(std::forward<Args>(args)...);
        controller->m_nibName = nibName;
        controller->m_bundle = bundle;
        controller->build();
        return controller;
    }

    // A build step that a client may keep here; nothing in this class sets or calls it.
    std::function<void()> buildFunc;
    bool delayedBuild() const { return m_delayedBuild; }
    void setDelayedBuild(bool value) { m_delayedBuild = value; }

    virtual void build() {}

    // Whatever build() (or the build closure) assigned; null before.
    QWidget* view() const { return m_view; }
    // The controller deletes a view that has no parent when it goes.
    void setView(QWidget* view) { m_view = view; }

    const std::optional<std::string>& nibName() const { return m_nibName; }

private:
    bool m_delayedBuild = false;
    QPointer<QWidget> m_view;
    std::optional<std::string> m_nibName;
    std::optional<std::string> m_bundle;
};
