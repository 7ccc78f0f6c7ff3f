/*
 * Builds the whole about window once, in the constructor: icon on the left, texts on the right, an
 * OK button below. The labels start without a parent and pass to the dialog when their layouts are
 * joined to its own layout, so Qt deletes them with it. Only the description label is kept, for
 * the accessor.
 */
#include "app/AboutPanel.h"

#include "platform/core/Image.h"
#include "platform/qt/ImageRenderer.h"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconSize = 64;
// About 45 average characters: a line that reads comfortably.
constexpr int kTextWidthInCharacters = 45;

} // namespace

AboutPanel::AboutPanel(QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Ostrel 5"));
    setModal(false);

    auto* icon = new QLabel;
    const QPixmap pixmap = ImageRenderer::shared().pixmap(Image::named("Icon"));
    // Without an icon image the label stays empty and the rest of the panel is still laid out.
    if (!pixmap.isNull())
        icon->setPixmap(pixmap.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    icon->setAlignment(Qt::AlignTop);

    auto* name = new QLabel(QStringLiteral("Ostrel 5"));
    QFont nameFont = name->font();
    nameFont.setBold(true);
    // pixelSize() is -1 for a font set in points, hence the fixed 20. Otherwise the name is half
    // as large again, in whole pixels and at least 18: 13 gives 19, while 11 gives 16 and is
    // raised to 18.
    nameFont.setPixelSize(nameFont.pixelSize() > 0 ? nameFont.pixelSize() * 3 / 2 : 20);
    if (nameFont.pixelSize() < 18)
        nameFont.setPixelSize(18);
    name->setFont(nameFont);
    auto* version = new QLabel(QStringLiteral("Version %1").arg(QStringLiteral(OSTREL_VERSION)));
    m_description = new QLabel(QStringLiteral("Takes care of your breaks from keyboard and mouse work."));
    m_description->setTextFormat(Qt::PlainText);
    m_description->setWordWrap(true);
    const QFontMetrics metrics(m_description->font());
    // The width follows the label's own font: at an average of 7 pixels a character it is 315.
    m_description->setFixedWidth(metrics.averageCharWidth() * kTextWidthInCharacters);

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(version);
    text->addSpacing(8);
    text->addWidget(m_description);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The title must fit the title bar: a window at least that wide.
    const QFontMetrics titleMetrics(QFont(font().family(), -1, QFont::Bold));
    setMinimumWidth(titleMetrics.horizontalAdvance(windowTitle()) + titleBarAllowance);
}
