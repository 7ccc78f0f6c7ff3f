#pragma once

#include <QWidget>

// A translucent backdrop standing in for the original platform's visual-effect
// view: it fills itself with its material's colour. Unconfigured, it draws nothing.
class VisualEffectView : public QWidget {
    Q_OBJECT
public:
    // The original platform's dark material, active state following the
    // window, and blending behind the window.
    static constexpr int darkMaterial = 2;
    static constexpr int followsWindowActiveState = 0;
    static constexpr int behindWindowBlendingMode = 0;

    explicit VisualEffectView(QWidget* parent = nullptr);

    int material() const { return m_material; }
    void setMaterial(int material);
    int state() const { return m_state; }
    void setState(int state) { m_state = state; }
    int blendingMode() const { return m_blendingMode; }
    void setBlendingMode(int mode) { m_blendingMode = mode; }
    // Whether the dark vibrant appearance is set.
    bool vibrantDark() const { return m_vibrantDark; }
    void setVibrantDark(bool value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // None: the platform's defaults, which draw nothing of their own here.
    int m_material = -1;
    int m_state = -1;
    int m_blendingMode = -1;
    bool m_vibrantDark = false;
};
