#pragma once

#include "toolkit/FragmentWall.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KVOResponder;

// A fragment that hides and shows itself from Boolean settings: once
// installed it registers the keys' initial values as defaults, observes every
// key and asks `shouldHideExpression` over all keys after each change.
class HideableFragmentWall : public FragmentWall {
    Q_OBJECT
public:
    using ShouldHideExpression = std::function<bool(const std::vector<std::string>& storageKeys)>;

    // True when the settings hold true for every key (and for no keys at all):
    // a stored true means hide.
    static const ShouldHideExpression And;

    explicit HideableFragmentWall(QWidget* parent = nullptr);
    // One key, registered with `isHiddenByDefault`, combined by And.
    HideableFragmentWall(const std::string& storageKey, bool isHiddenByDefault);
    ~HideableFragmentWall() override;

    // Fragments are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    std::vector<std::string> storageKeys;
    ShouldHideExpression shouldHideExpression = [](const std::vector<std::string>&) { return false; };
    QPointer<FragmentStackView> parentStackView;
    // Per key, the default to register (or none). Needs an entry per key.
    std::vector<std::optional<bool>> initialValues;

    // One key with its initial value, combined by And.
    void configure(const std::string& storageKey, bool initialValue);

    // Remembers the stack, registers the defaults, observes the keys, and
    // hides the fragment when the expression answers true.
    void install(FragmentStackView& parentStackView) override;

    // A new fragment (not installed) holding the view edge to edge.
    static HideableFragmentWall*
    embedViewInHideableFragment(QWidget* view, const std::vector<std::string>& storageKeys,
                                const std::vector<std::optional<bool>>& initialValues,
                                ShouldHideExpression shouldHideWhen);
    // A new one-key fragment holding the view edge to edge or, with an
    // offset, inset by the current bricks factory's insets.
    static HideableFragmentWall* embedViewInHideableFragment(QWidget* view, const std::string& storageKey,
                                                             bool isHiddenByDefault, bool withOffset);

private:
    void update();

    std::vector<std::unique_ptr<KVOResponder>> m_kvoResponders;
};
