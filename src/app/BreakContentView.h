#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class StretchBackgroundView;
class TipView;

// The break content: three pages ("Stretches", "Tips", "TakingBreak") over a
// backdrop showing the remaining break time. The stretch and tip pages offer
// "Previous" and "Next"; every page offers "End Break", since the break screen
// covers the tray and its menu. The buttons are reached from the keyboard with
// Tab; the content itself takes the focus first, so keys typed on when the
// break begins press nothing. Children are placed by the view itself.
class BreakContentView : public QWidget {
    Q_OBJECT
public:
    explicit BreakContentView(QWidget* parent = nullptr);

    static constexpr int preferredWidth = 880;
    static constexpr int preferredHeight = 700;

    StretchBackgroundView* backgroundView() const { return m_background; }
    QLabel* stretchImageView() const { return m_stretchImage; }
    TipView* webView() const { return m_tipView; }
    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* endBreakButton() const { return m_endBreak; }

    // Shows the page with the identifier; an unknown identifier changes nothing.
    bool selectTabViewItemWithIdentifier(const std::string& identifier);
    const std::string& selectedIdentifier() const { return m_selected; }

    QSize sizeHint() const override { return {preferredWidth, preferredHeight}; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void placeChildren();

    StretchBackgroundView* m_background = nullptr;
    QWidget* m_stretchesPage = nullptr;
    QWidget* m_tipsPage = nullptr;
    QWidget* m_takingBreakPage = nullptr;
    QLabel* m_stretchImage = nullptr;
    TipView* m_tipView = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_endBreak = nullptr;
    std::string m_selected = "Stretches";
};
