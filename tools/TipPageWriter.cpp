#include "TipPageWriter.h"

#include <QJsonArray>

namespace {

// Text from the data file, escaped; "**bold**" marks the few words to stress.
QString inlineText(const QString& text) {
    QString escaped = text.toHtmlEscaped();
    QString result;
    bool bold = false;
    int from = 0;
    while (true) {
        const int at = escaped.indexOf("**", from);
        if (at < 0)
            break;
        result += escaped.mid(from, at - from);
        result += bold ? "</b>" : "<b style=\"color: #ffffff;\">";
        bold = !bold;
        from = at + 2;
    }
    result += escaped.mid(from);
    if (bold)
        result += "</b>";
    return result;
}

const char* style = R"(body { color: #e3e9ee; font-family: "DejaVu Sans", sans-serif; font-size: 17px; }
h1 { color: #7fd3ff; font-size: 26px; font-weight: bold; margin-top: 4px; margin-bottom: 10px; }
p { margin-top: 0px; margin-bottom: 10px; line-height: 130%; }
table.list { margin-top: 0px; margin-bottom: 6px; }
td.bullet { color: #7fd3ff; font-weight: bold; padding-left: 6px; }
p.item { color: #e3e9ee; margin-bottom: 7px; line-height: 125%; }
p.area { color: #ffc870; font-size: 13px; font-weight: bold; margin-bottom: 2px; }
p.note { color: #b8c4cc; font-size: 15px; }
)";

} // namespace

QString TipPageWriter::html(const QJsonObject& tip) {
    const QString title = tip.value("title").toString();
    QString body;
    if (tip.contains("topic"))
        body += "<p class=\"area\">" + tip.value("topic").toString().toUpper().toHtmlEscaped() + "</p>\n";
    body += "<h1>" + title.toHtmlEscaped() + "</h1>\n";
    for (const QJsonValue& value : tip.value("blocks").toArray()) {
        const QJsonObject block = value.toObject();
        if (block.contains("p")) {
            body += "<p>" + inlineText(block.value("p").toString()) + "</p>\n";
        } else if (block.contains("note")) {
            body += "<p class=\"note\">" + inlineText(block.value("note").toString()) + "</p>\n";
        } else if (block.contains("ul")) {
            // A table rather than a list: the bullets then take the page's colours
            // whatever the palette of the view, and long items keep a hanging indent.
            body += "<table class=\"list\" cellspacing=\"0\" cellpadding=\"0\">\n";
            for (const QJsonValue& item : block.value("ul").toArray())
                body += "<tr><td class=\"bullet\" width=\"26\">&#8226;</td><td><p class=\"item\">" +
                        inlineText(item.toString()) + "</p></td></tr>\n";
            body += "</table>\n";
        }
    }
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + title.toHtmlEscaped() +
           "</title>\n<style>\n" + style + "</style>\n</head>\n<body>\n" + body + "</body>\n</html>\n";
}
