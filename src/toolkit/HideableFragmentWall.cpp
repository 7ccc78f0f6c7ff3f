/*
 * Ties a fragment's visibility in its stack to Boolean settings. Construction and configure() only
 * store keys, initial values and an expression; install() registers the defaults and creates one
 * observer per key from what is stored at that moment, then applies the first hide. From then on
 * an observed change runs update(), which asks the expression again and hides or shows the
 * fragment. So the keys must be set before install(), and update() relies on the stack pointer
 * that install() keeps.
 */
#include "toolkit/HideableFragmentWall.h"

#include "toolkit/FragmentStackView.h"
#include "toolkit/LayoutConstraintMakerWithRelation.h"
#include "toolkit/ViewConstraints.h"

#include "foundation/KVOResponder.h"
#include "foundation/StandardUserDefaultsStorage.h"

#include "platform/core/Defaults.h"
#include "platform/core/Log.h"

const HideableFragmentWall::ShouldHideExpression HideableFragmentWall::And =
    [](const std::vector<std::string>& storageKeys) {
        // One false key settles the answer: with stored values true and false the result is false
        // and the fragment is shown. An empty list has no false key, so the result is true.
        for (const std::string& key : storageKeys)
            if (!StandardUserDefaultsStorage::shared().getBoolean(key))
                return false;
        return true;
    };

HideableFragmentWall::HideableFragmentWall(QWidget* parent)
    : FragmentWall(parent) {}

HideableFragmentWall::HideableFragmentWall(const std::string& storageKey, bool isHiddenByDefault)
    : HideableFragmentWall() {
    storageKeys = {storageKey};
    initialValues = {isHiddenByDefault};
    shouldHideExpression = And;
}

// Defined here because destroying the responders needs the complete KVOResponder type, which the
// header only forward-declares.
HideableFragmentWall::~HideableFragmentWall() = default;

void HideableFragmentWall::initWithCoder() {
    fatal("");
}

void HideableFragmentWall::configure(const std::string& storageKey, bool initialValue) {
    storageKeys = {storageKey};
    initialValues = {initialValue};
    shouldHideExpression = And;
}

void HideableFragmentWall::install(FragmentStackView& stack) {
    parentStackView = &stack;
    // The loop indexes both lists with the same i, so a shorter value list would be read past its
    // end.
    if (initialValues.size() < storageKeys.size())
        fatal("hideable fragment has fewer initial values than storage keys");
    for (size_t i = 0; i < storageKeys.size(); ++i) {
        // An empty optional registers nothing: keys a and b with values true and none give a
        // default to a only.
        if (initialValues[i])
            StandardUserDefaultsStorage::shared().registerDefault(*initialValues[i], storageKeys[i]);
        // The callback captures this, and the fragment owns the responder, so the two are
        // destroyed together.
        m_kvoResponders.push_back(
            std::make_unique<KVOResponder>(storageKeys[i], Defaults::standard(), false,
                                           [this](Defaults*, const std::string&) { update(); }));
    }
    // Evaluated after the loop so that the expression sees the defaults just registered. On false
    // the stack is not touched.
    if (shouldHideExpression(storageKeys))
        stack.hideFragment(this);
}

void HideableFragmentWall::update() {
    if (!parentStackView)
        fatal("hideable fragment updated before it was installed in a stack");
    if (shouldHideExpression(storageKeys))
        parentStackView->hideFragment(this);
    else
        parentStackView->showFragment(this);
}

HideableFragmentWall*
HideableFragmentWall::embedViewInHideableFragment(QWidget* view, const std::vector<std::string>& storageKeys,
                                                  const std::vector<std::optional<bool>>& initialValues,
                                                  ShouldHideExpression shouldHideWhen) {
    auto* fragment = new HideableFragmentWall();
    fragment->shouldHideExpression = std::move(shouldHideWhen);
    fragment->initialValues = initialValues;
    fragment->storageKeys = storageKeys;
    addView(fragment, view, [](LayoutConstraintMaker& make) { make.fillContainer(); });
    return fragment;
}

HideableFragmentWall* HideableFragmentWall::embedViewInHideableFragment(QWidget* view,
                                                                        const std::string& storageKey,
                                                                        bool isHiddenByDefault,
                                                                        bool withOffset) {
    auto* fragment = new HideableFragmentWall(storageKey, isHiddenByDefault);
    addView(fragment, view, [withOffset](LayoutConstraintMaker& make) {
        if (!withOffset) {
            make.fillContainer();
            return;
        }
        make.container()
            .place(SmartLayoutDirectionsType::top)
            .place(SmartLayoutDirectionsType::bottom)
            .place(SmartLayoutDirectionsType::left)
            .place(SmartLayoutDirectionsType::right);
    });
    return fragment;
}
