#pragma once

#include "toolkit/Wall.h"

#include <QRectF>
#include <QSizeF>

// A wall whose intrinsic content size is the size of the frame it was made with.
class WallWithInstrinsicSize : public Wall {
    Q_OBJECT
public:
    explicit WallWithInstrinsicSize(const QRectF& frame = QRectF(), QWidget* parent = nullptr);

    QSizeF intrinsicContentSize() const { return m_myIntrinsicSize; }

private:
    QSizeF m_myIntrinsicSize;
};
