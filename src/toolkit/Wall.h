#pragma once

#include "toolkit/SplitDirection.h"
#include "toolkit/SplittingSize.h"

#include "platform/core/Color.h"

#include <QRectF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class BricksFactory;
class EndOfLifeBag;
class QPainter;

// The toolkit's container view. It owns a bricks factory whose container view
// and element-creation target are the wall itself, so that bricks made through
// `factory()` land inside it. It draws an optional background and one-point
// borders, and lays itself out by constraints.
class Wall : public QWidget {
    Q_OBJECT
public:
    // The borders to draw, with the rectangle they belong to; stored only.
    struct BorderDrawing {
        QRectF rect;
        bool top = false;
        bool bottom = false;
        bool left = false;
        bool right = false;
    };

    // A new wall with the zero frame; its factory becomes the current factory.
    explicit Wall(QWidget* parent = nullptr);
    ~Wall() override;

    // Walls are made in code only: this stops the program.
    [[noreturn]] static void initWithCoder();

    BricksFactory& factory() const { return *m_factory; }
    std::shared_ptr<BricksFactory> sharedFactory() const { return m_factory; }
    EndOfLifeBag& endOfLifeBag() const { return *m_endOfLifeBag; }

    // The answers of isFlipped and allowsVibrancy.
    virtual bool inheritsVibrancy() const { return m_inheritsVibrancy; }
    virtual void setInheritsVibrancy(bool value) { m_inheritsVibrancy = value; }
    virtual bool inheritsFlipped() const { return m_inheritsFlipped; }
    virtual void setInheritsFlipped(bool value);
    bool isFlipped() const { return inheritsFlipped(); }
    bool allowsVibrancy() const { return inheritsVibrancy(); }

    // Writing either colour asks for redisplay of the whole bounds.
    virtual std::optional<Color> backgroundColor() const { return m_backgroundColor; }
    virtual void setBackgroundColor(std::optional<Color> color);
    virtual Color borderColor() const { return m_borderColor; }
    virtual void setBorderColor(Color color);

    // Border flags; writing them does not ask for redisplay.
    virtual bool drawLeftBorder() const { return m_drawLeftBorder; }
    virtual void setDrawLeftBorder(bool value) { m_drawLeftBorder = value; }
    virtual bool drawRightBorder() const { return m_drawRightBorder; }
    virtual void setDrawRightBorder(bool value) { m_drawRightBorder = value; }
    virtual bool drawTopBorder() const { return m_drawTopBorder; }
    virtual void setDrawTopBorder(bool value) { m_drawTopBorder = value; }
    virtual bool drawBottomBorder() const { return m_drawBottomBorder; }
    virtual void setDrawBottomBorder(bool value) { m_drawBottomBorder = value; }

    // Draws the background in place of the colour fill, given the painter (in
    // Qt's y-down widget coordinates) and the wall's bounds.
    std::function<void(QPainter& painter, const QRectF& bounds)> backgroundDrawingFunc;
    std::optional<BorderDrawing> borderDrawingFunc;

    // A new wall pinned to this one's top, bottom and horizontal centre.
    virtual Wall* createCenteredWallInside();
    // Adds the controller's view and ties this wall's four edges to it.
    template<typename ViewController>
    void fillWallWith(ViewController& viewController) {
        fillWallWithView(viewController.view());
    }
    void fillWallWithView(QWidget* view);
    // Two new walls, the sized one along `direction`; returns (top or left, bottom or right).
    virtual std::pair<Wall*, Wall*> split(SplittingSize size, double factor, SplitDirection direction);

    // The wall's bounds in its own coordinates: origin 0, the frame's size.
    QRectF bounds() const;
    // The strips the enabled borders fill, in drawing order (right, left, top,
    // bottom), in the wall's own coordinates (y up unless flipped).
    std::vector<QRectF> borderRectangles() const;
    // Draws background and borders.
    virtual void draw(QPainter& painter, const QRectF& dirtyRect);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Asks for the rectangle (in the wall's own coordinates) to be redrawn.
    virtual void setNeedsDisplayInRect(const QRectF& rect);

private:
    QRectF toWidgetCoordinates(const QRectF& rect) const;

    std::unique_ptr<EndOfLifeBag> m_endOfLifeBag;
    std::shared_ptr<BricksFactory> m_factory;
    bool m_inheritsVibrancy = false;
    bool m_inheritsFlipped = false;
    std::optional<Color> m_backgroundColor;
    Color m_borderColor = Color::clearColor();
    bool m_drawLeftBorder = false;
    bool m_drawRightBorder = false;
    bool m_drawTopBorder = false;
    bool m_drawBottomBorder = false;
};
