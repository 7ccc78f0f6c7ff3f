#pragma once

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>

class ViewCaptureReference;

// Named slots for views, filled while a view tree is built, so that layout
// directives written before a view exists can name it (through a
// ViewCaptureReference). A view that is destroyed leaves its slot empty.
class ViewCaptures : public std::enable_shared_from_this<ViewCaptures> {
public:
    // An empty capture set; references keep it alive.
    static std::shared_ptr<ViewCaptures> create();

    // Stores the view under the key, replacing the one stored there before.
    void captureView(QWidget* view, const std::string& key);
    // The view stored under the key, or none.
    QWidget* getView(const std::string& key) const;

    // The reference to the key (the view need not be captured yet):
    // captures["header"] stands for the view captured later as "header".
    ViewCaptureReference operator[](const std::string& key);

protected:
    ViewCaptures() = default;

private:
    std::map<std::string, QPointer<QWidget>> m_capturedViews;
};
