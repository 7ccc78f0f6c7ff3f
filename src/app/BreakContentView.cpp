#include "app/BreakContentView.h"

#include "app/StretchBackgroundView.h"
#include "platform/qt/TipView.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <algorithm>

namespace {

constexpr int margin = 20;
constexpr int buttonWidth = 110;
constexpr int buttonHeight = 32;
constexpr int buttonSpacing = 20;
constexpr int endBreakGap = 40;
constexpr int timeBandHeight = 190;

QWidget* transparentPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setAttribute(Qt::WA_TranslucentBackground);
    return page;
}

} // namespace

BreakContentView::BreakContentView(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("breakContent"));
    setAttribute(Qt::WA_TranslucentBackground);
    resize(preferredWidth, preferredHeight);

    m_background = new StretchBackgroundView(this);
    m_stretchesPage = transparentPage(this);
    m_tipsPage = transparentPage(this);
    m_takingBreakPage = transparentPage(this);

    m_stretchImage = new QLabel(m_stretchesPage);
    m_stretchImage->setAlignment(Qt::AlignCenter);
    m_stretchImage->setAttribute(Qt::WA_TranslucentBackground);

    m_tipView = new TipView(m_tipsPage);
    m_tipView->setDrawsBackground(false);
    m_tipView->setFrameShape(QFrame::NoFrame);
    QPalette palette = m_tipView->palette();
    palette.setColor(QPalette::Text, QColor(235, 235, 235));
    palette.setColor(QPalette::Link, QColor(140, 190, 255));
    m_tipView->setPalette(palette);

    m_previous = new QPushButton(QStringLiteral("Previous"), this);
    m_next = new QPushButton(QStringLiteral("Next"), this);
    m_endBreak = new QPushButton(QStringLiteral("End Break"), this);
    for (QPushButton* button : {m_previous, m_next, m_endBreak}) {
        button->setFocusPolicy(Qt::StrongFocus);
        button->setAutoDefault(false);
    }
    setTabOrder(m_previous, m_next);
    setTabOrder(m_next, m_endBreak);
    // The content itself holds the focus when the break screen becomes active
    // (a window gives it to the first widget that takes it), so keys typed on
    // press no button; Tab goes on to the buttons.
    setFocusPolicy(Qt::StrongFocus);

    selectTabViewItemWithIdentifier("Stretches");
    placeChildren();
}

bool BreakContentView::selectTabViewItemWithIdentifier(const std::string& identifier) {
    if (identifier != "Stretches" && identifier != "Tips" && identifier != "TakingBreak")
        return false;
    m_selected = identifier;
    m_stretchesPage->setVisible(identifier == "Stretches");
    m_tipsPage->setVisible(identifier == "Tips");
    m_takingBreakPage->setVisible(identifier == "TakingBreak");
    const bool browsing = identifier != "TakingBreak";
    m_previous->setVisible(browsing);
    m_next->setVisible(browsing);
    placeChildren();
    return true;
}

void BreakContentView::resizeEvent(QResizeEvent*) {
    placeChildren();
}

void BreakContentView::placeChildren() {
    const QRect all = rect();
    const int buttonsTop = all.height() - margin - buttonHeight;
    // A stretch card or a tip page would hide the remaining time: while one
    // shows, the time has the band below it; the plain page shows it centred.
    const int timeBand = std::min(timeBandHeight, all.height() / 3);
    const bool browsing = m_selected != "TakingBreak";
    const QRect pageArea(margin, margin, all.width() - 2 * margin, buttonsTop - timeBand - 2 * margin);
    if (browsing)
        m_background->setGeometry(0, pageArea.bottom() + 1, all.width(), timeBand);
    else
        m_background->setGeometry(all);
    for (QWidget* page : {m_stretchesPage, m_tipsPage, m_takingBreakPage})
        page->setGeometry(pageArea);
    m_stretchImage->setGeometry(QRect(QPoint(0, 0), pageArea.size()));
    m_tipView->setGeometry(QRect(QPoint(0, 0), pageArea.size()).adjusted(40, 0, -40, 0));
    // Previous and Next side by side, End Break a little apart after them; the
    // plain page has End Break alone, in the middle.
    const int left = all.width() / 2 - (3 * buttonWidth + 2 * buttonSpacing + endBreakGap) / 2;
    m_previous->setGeometry(left, buttonsTop, buttonWidth, buttonHeight);
    m_next->setGeometry(left + buttonWidth + buttonSpacing, buttonsTop, buttonWidth, buttonHeight);
    const int endBreakLeft =
        browsing ? left + 2 * (buttonWidth + buttonSpacing) + endBreakGap : all.width() / 2 - buttonWidth / 2;
    m_endBreak->setGeometry(endBreakLeft, buttonsTop, buttonWidth, buttonHeight);
}
