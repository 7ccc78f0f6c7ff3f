#pragma once

#include "app/StretchCollectionManager.h"
#include "platform/core/Responder.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

class Bundle;
class Defaults;
class QCheckBox;
class QLabel;
class QPushButton;
class Window;

// The stretch browser: pages through every stretch in index order, shows how
// many are included in breaks, and includes or excludes the one shown. At
// least five stretches stay included. The exclusions live in the user
// defaults, where the break content's random choice reads them.
//
// The application delegate makes one and shows its window:
//     StretchManagerController stretches;                    // once
//     stretches.showWindow(sender);                          // showStretchManager:
class StretchManagerController : public QObject, public Responder {
    Q_OBJECT
public:
    explicit StretchManagerController(Defaults* defaults = nullptr, const Bundle* bundle = nullptr);
    ~StretchManagerController() override;

    Window& window() const { return *m_window; }
    // Brings the window to the front as the key window.
    void showWindow(Object* sender);

    // Shows the stretch at `index` (the image, the check box and the count line).
    void displayIndex(int32_t index);
    void toggleInclude(Object* sender);
    void showNextStretch(Object* sender);
    void showPreviousStretch(Object* sender);
    void reload(Object* sender);

    int32_t currentIndex() const { return m_currentIndex; }
    StretchCollectionManager& stretchCollectionManager() { return m_stretches; }
    QCheckBox* includeCheckBox() const { return m_includeCheckBox; }
    QLabel* activeStretchesTextField() const { return m_activeStretchesTextField; }
    QLabel* stretchImageView() const { return m_stretchImageView; }
    QPushButton* nextButton() const { return m_nextButton; }
    QPushButton* previousButton() const { return m_previousButton; }

    // Removes the break screen before the next stretch shows; the break
    // screen manager's fade-out unless a test records instead.
    std::function<void()> fadeOutBreakScreen;

private:
    StretchCollectionManager m_stretches;
    std::unique_ptr<Window> m_window;
    QCheckBox* m_includeCheckBox = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_previousButton = nullptr;
    QLabel* m_activeStretchesTextField = nullptr;
    QLabel* m_stretchImageView = nullptr;
    int32_t m_currentIndex = 0;
};
