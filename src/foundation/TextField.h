#pragma once

#include "platform/core/Color.h"

#include <QLineEdit>

#include <cstdint>
#include <optional>
#include <string>

class IntegerTextField;

// A text field or label: the toolkit's stand-in for the original platform's
// text field. Editable or not, selectable or not, bordered, with a background
// colour (clear when none). Its natural size is that of its text.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);

    // A label: zero frame, sized by constraints, single line, neither editable
    // nor selectable, clear background, no border.
    static TextField* standardLabel(const std::string& title);
    // A field for whole numbers showing `initialValue` (not clamped), right
    // aligned, whose formatter bounds it (minimum 0 unless given).
    static IntegerTextField* integerTextField(int64_t initialValue,
                                              std::optional<int64_t> minValue = std::nullopt,
                                              std::optional<int64_t> maxValue = std::nullopt);

    std::string stringValue() const;
    void setStringValue(const std::string& value);
    // The text read as a whole number (0 when it is none), in 32 bits.
    int32_t integerValue() const;
    void setIntegerValue(int32_t value);

    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    bool isSelectable() const { return m_selectable; }
    void setSelectable(bool selectable);
    bool usesSingleLineMode() const { return m_usesSingleLineMode; }
    void setUsesSingleLineMode(bool value) { m_usesSingleLineMode = value; }
    bool isBordered() const { return m_bordered; }
    void setBordered(bool bordered);
    bool isBezeled() const { return m_bezeled; }
    void setBezeled(bool bezeled);
    // None means clear.
    std::optional<Color> backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(std::optional<Color> color);

    // Single-line mode off; answers the field.
    TextField& useMultiLineMode();
    // Text aligned right; answers the field.
    TextField& rightAligned();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateInteraction();
    void updateFrame();
    void contentChanged();

    bool m_editable = true;
    bool m_selectable = true;
    bool m_usesSingleLineMode = false;
    bool m_bordered = false;
    bool m_bezeled = true;
    std::optional<Color> m_backgroundColor;
};
