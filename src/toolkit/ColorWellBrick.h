#pragma once

#include "toolkit/BrickType.h"

#include "platform/core/Color.h"

#include <QPointer>
#include <QPushButton>

#include <functional>

// A colour well: shows a colour and lets the user pick another in its colour
// panel, reporting each colour through a closure as it is picked. A click opens
// the panel, or brings back the one already open: there is one panel per well.
// It exists in the regular size only.
class QColorDialog;

class ColorWellBrick : public QPushButton, public BrickType {
    Q_OBJECT
public:
    explicit ColorWellBrick(QWidget* parent = nullptr);

    // Colour wells are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    // Called with the colour on every pick by the user.
    std::function<void(const Color&)> valueChangedFunc;

    const Color& color() const { return m_color; }
    // Shows the colour; a colour set in code is not a pick.
    void setColor(const Color& color);

    // A pick: hands the callback, when one is set, the well's colour.
    void colorChangedCallBack();

    // Not supported: each stops the program.
    [[noreturn]] ColorWellBrick& small() override;
    [[noreturn]] ColorWellBrick& mini() override;

    QSize sizeHint() const override { return QSize(44, 23); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openPanel();

    Color m_color = Color::whiteColor();
    QPointer<QColorDialog> m_panel;
};
