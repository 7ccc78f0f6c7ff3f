#pragma once

#include "toolkit/BrickType.h"
#include "toolkit/ControlSize.h"
#include "toolkit/Wall.h"

#include "platform/core/Color.h"

#include <QMargins>

#include <string>

// A label of one line of text, built as a wall (so it owns a factory, which
// becomes the current factory when the label is made).
class SingleLineLabel : public Wall, public BrickType {
    Q_OBJECT
public:
    // The original platform's line-break mode that truncates the tail.
    static constexpr int truncatingTailLineBreakMode = 4;

    explicit SingleLineLabel(const std::string& title);

    // Insets of the text: top 2, left 0, bottom 2, right 0.
    QMarginsF textInsets;
    // The control size the text is drawn at.
    ControlSize size = ControlSize::regular;
    Color textColor = Color::textColor();
    Qt::Alignment alignment = Qt::AlignLeft;
    int lineBreakMode = truncatingTailLineBreakMode;

    const std::string& stringValue() const { return m_stringValue; }
    void setStringValue(const std::string& value) { m_stringValue = value; }

    // Store the size; the font is chosen when drawing.
    SingleLineLabel& small() override;
    SingleLineLabel& mini() override;

private:
    std::string m_stringValue;
};
