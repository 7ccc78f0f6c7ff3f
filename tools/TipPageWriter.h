#pragma once

#include <QJsonObject>
#include <QString>

// Turns a tip of tips.json into a self-contained page for the tip view: a
// heading and paragraphs or lists, light text for the dark break content, no
// script and nothing loaded from elsewhere.
class TipPageWriter {
public:
    static QString html(const QJsonObject& tip);
};
