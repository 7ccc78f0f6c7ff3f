/*
 * Builds the stretch browser's window in code and pages through the collection with one current
 * position. The buttons and the matching responder commands share the same methods, which change
 * the position or the inclusion and then call displayIndex to redraw the image, the check box and
 * the count. The inclusion itself is kept by the collection; the check box only mirrors it and is
 * set again after each change.
 */
#include "app/StretchManagerController.h"

#include "app/StretchManagerBackgroundView.h"
#include "platform/core/Image.h"
#include "platform/core/Localization.h"
#include "platform/core/Selector.h"
#include "platform/qt/AlertPresenter.h"
#include "platform/qt/ImageRenderer.h"
#include "platform/qt/Window.h"
#include "shortcuts/BreakScreenManager.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// toggleInclude enforces this limit. The alert's fallback text spells out the same number, so the
// two have to change together.
constexpr int32_t kMinimumIncluded = 5;

} // namespace

StretchManagerController::StretchManagerController(Defaults* defaults, const Bundle* bundle)
    : m_stretches(defaults, bundle) {
    // Set before any command can run, because showNextStretch calls it without checking for an
    // empty function.
    fadeOutBreakScreen = [] { BreakScreenManager::shared().fadeOut(); };
    addCommand(Selector("toggleInclude:"), [this](Object* sender) { toggleInclude(sender); });
    addCommand(Selector("showNextStretch:"), [this](Object* sender) { showNextStretch(sender); });
    addCommand(Selector("showPreviousStretch:"), [this](Object* sender) { showPreviousStretch(sender); });
    addCommand(Selector("reload:"), [this](Object* sender) { reload(sender); });
    addCommand(Selector("showWindow:"), [this](Object* sender) { showWindow(sender); });

    m_window = std::make_unique<Window>(Rect{0, 0, 520, 520}, Window::Style::Titled);
    m_window->setWindowTitle(QString::fromStdString(localizedString("misc", "stretches title", "Stretches")));
    // The window paints no colour of its own, so the desktop shows through the background view's
    // corners and its translucent black.
    m_window->setOpaque(false);
    m_window->setBackgroundColor(Color{0, 0, 0, 0});

    auto* background = new StretchManagerBackgroundView;
    background->setStyleSheet("QLabel { color: white; }");
    auto* layout = new QVBoxLayout(background);
    m_stretchImageView = new QLabel;
    m_stretchImageView->setAlignment(Qt::AlignCenter);
    m_stretchImageView->setFixedSize(480, 400);
    m_includeCheckBox =
        new QCheckBox(QString::fromStdString(localizedString("misc", "include stretch", "Include")));
    // A white title on the dark background, and a dark check mark in a white
    // box, so that an included stretch and an excluded one are told apart.
    QPalette includePalette = m_includeCheckBox->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        includePalette.setColor(group, QPalette::WindowText, Qt::white);
        includePalette.setColor(group, QPalette::Base, Qt::white);
        includePalette.setColor(group, QPalette::Text, Qt::black);
    }
    m_includeCheckBox->setPalette(includePalette);
    m_activeStretchesTextField = new QLabel;
    m_previousButton = new QPushButton("◀");
    m_nextButton = new QPushButton("▶");
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_previousButton);
    bar->addWidget(m_includeCheckBox);
    // The stretch factor gives the count line the spare width, which keeps the Next button at the
    // far edge.
    bar->addWidget(m_activeStretchesTextField, 1);
    bar->addWidget(m_nextButton);
    layout->addWidget(m_stretchImageView, 1);
    layout->addLayout(bar);
    m_window->setContentView(background);

    // Qt emits clicked for a user's click but not for setChecked, so displayIndex can update the
    // box without toggling the stretch again.
    QObject::connect(m_includeCheckBox, &QCheckBox::clicked, this, [this] { toggleInclude(this); });
    QObject::connect(m_nextButton, &QPushButton::clicked, this, [this] { showNextStretch(this); });
    QObject::connect(m_previousButton, &QPushButton::clicked, this, [this] { showPreviousStretch(this); });

    m_currentIndex = 0;
    // Has to come after the widgets are made, since displayIndex writes to them. With an empty
    // collection it returns without touching them.
    displayIndex(0);
}

StretchManagerController::~StretchManagerController() = default;

void StretchManagerController::showWindow(Object*) {
    m_window->makeKeyAndOrderFront(this);
}

void StretchManagerController::displayIndex(int32_t index) {
    if (index < 0 || index >= m_stretches.count())
        return;
    // The card, fitted into the view whole.
    QPixmap card = ImageRenderer::shared().pixmap(Image::named(m_stretches.urlAtIndex(index)));
    // A missing image stays a null pixmap, which leaves the view blank. Otherwise the proportions
    // are kept: a 960 by 600 card becomes 480 by 300 in the 480 by 400 view.
    if (!card.isNull())
        card = card.scaled(m_stretchImageView->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_stretchImageView->setPixmap(card);
    m_includeCheckBox->setChecked(m_stretches.isIndexActive(m_currentIndex));
    std::string format = localizedString("misc", "n out of m active", "(%d/%d) %d selected");
    m_activeStretchesTextField->setText(QString::fromStdString(
        formatPositional(format, {std::to_string(m_currentIndex + 1), std::to_string(m_stretches.count()),
                                  std::to_string(m_stretches.activeCount())})));
}

void StretchManagerController::toggleInclude(Object*) {
    bool included = m_stretches.isIndexActive(m_currentIndex);
    // Only excluding is limited: with 6 active stretches one may go, leaving 5, but with 5 the
    // request is refused. Including a stretch passes at any count.
    if (included && m_stretches.activeCount() <= kMinimumIncluded) {
        Alert alert;
        alert.style = Alert::Style::Informational;
        alert.messageText =
            localizedString("dialogs", "can't deselect stretch title", "Cannot deselect the stretch.");
        alert.informativeText = localizedString("dialogs", "can't deselect stretch  message",
                                                "Your stretching routine must include at least 5 stretches.");
        alert.buttons = {localizedString("buttons", "ok button", "OK")};
        AlertPresenter::shared().runModal(alert);
        // A click has already cleared the box by the time this runs, so it is ticked again to
        // match the unchanged collection.
        m_includeCheckBox->setChecked(true);
        return;
    }
    m_stretches.setIndexActive(m_currentIndex, !included);
    displayIndex(m_currentIndex);
}

void StretchManagerController::showNextStretch(Object*) {
    fadeOutBreakScreen();
    if (m_stretches.count() == 0)
        return;
    // Wraps at the end: with 20 stretches, position 19 is followed by 0.
    m_currentIndex = m_currentIndex + 1 >= m_stretches.count() ? 0 : m_currentIndex + 1;
    displayIndex(m_currentIndex);
}

void StretchManagerController::showPreviousStretch(Object*) {
    if (m_stretches.count() == 0)
        return;
    // Wraps at the start: with 20 stretches, 0 goes to 19. The check for an empty collection above
    // keeps this from giving -1.
    m_currentIndex = m_currentIndex <= 0 ? m_stretches.count() - 1 : m_currentIndex - 1;
    displayIndex(m_currentIndex);
}

void StretchManagerController::reload(Object*) {
    displayIndex(m_currentIndex);
}
