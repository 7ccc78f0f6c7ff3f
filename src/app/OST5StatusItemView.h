#pragma once

#include "platform/core/AttributedString.h"
#include "platform/core/Image.h"
#include "platform/core/Object.h"

#include <QWidget>
#include <string>

class MainControllerProtocol;
class QMenu;

// A status item's own view: draws the item's image and, when asked, its label
// to the right of it, and is as wide as the two need (24 points and the
// label's width). A press of the left button brings the application to the
// front and opens the status item's menu; the right button only opens it.
class OST5StatusItemView : public QWidget, public Object {
    Q_OBJECT
public:
    explicit OST5StatusItemView(QWidget* parent = nullptr);

    const AttributedString& attributedString() const { return m_attributedString; }
    void setAttributedString(const AttributedString& string);
    // The label as plain text.
    std::string label() const { return m_attributedString.string(); }
    void setLabel(const std::string& label);
    bool showLabel() const { return m_showLabel; }
    void setShowLabel(bool show);
    const Image& image() const { return m_image; }
    void setImage(const Image& image);

    bool acceptsFirstMouse() const { return true; }
    // The status item's length: 24 points, and the laid-out label's width
    // when there is a label.
    double statusItemLength() const { return m_statusItemLength; }

    // Outlets.
    QMenu* popUpMenu = nullptr;
    MainControllerProtocol* mainController = nullptr;

    // The label's font: the system font at the menu bar's 14 points.
    static QFont labelFont();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void popUpTheMenu();
    void layOutTheLabel();

    AttributedString m_attributedString;
    bool m_showLabel = false;
    Image m_image;
    double m_statusItemLength = 24;
};
