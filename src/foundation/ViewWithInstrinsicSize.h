#pragma once

#include <QWidget>

// A view whose natural size is the size of the frame it was made with, for
// ever, wherever it is placed; a fractional size is kept as given (the widget's
// own geometry, in whole pixels, is the nearest).
class ViewWithInstrinsicSize : public QWidget {
    Q_OBJECT
public:
    explicit ViewWithInstrinsicSize(const QRect& frame, QWidget* parent = nullptr);
    explicit ViewWithInstrinsicSize(const QRectF& frame, QWidget* parent = nullptr);

    QSizeF intrinsicContentSize() const { return m_myIntrinsicSize; }

private:
    const QSizeF m_myIntrinsicSize;
};
