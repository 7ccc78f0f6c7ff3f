/*
 * Streams the feed's XML once and collects its items. The optional `item` doubles as the state: it
 * holds a value only between an item's start and end tags, so a channel's own title or link is
 * ignored. An error anywhere discards the items already read.
 */
#include "app/UpdateFeedItem.h"

#include <QXmlStreamReader>

std::optional<std::vector<UpdateFeedItem>> UpdateFeedItem::parseFeed(const std::string& bytes,
                                                                     std::string* error) {
    QXmlStreamReader reader(QByteArray::fromStdString(bytes));
    std::vector<UpdateFeedItem> items;
    bool sawRss = false;
    std::optional<UpdateFeedItem> item;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QStringView name = reader.name();
            if (name == u"rss") {
                sawRss = true;
            } else if (name == u"item") {
                item = UpdateFeedItem{};
            } else if (item) {
                // The target is chosen before the text is read, because reading moves the reader
                // on and `name` views its current token. readElementText also consumes the child's
                // end tag. A repeated element overwrites the earlier value.
                std::string* field = name == u"title"                  ? &item->title
                                     : name == u"link"                 ? &item->link
                                     : name == u"version"              ? &item->version
                                     : name == u"minimumSystemVersion" ? &item->minimumSystemVersion
                                                                       : nullptr;
                if (field)
                    *field =
                        reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed().toStdString();
            }
        } else if (reader.isEndElement() && reader.name() == u"item" && item) {
            if (!item->version.empty())
                items.push_back(std::move(*item));
            item.reset();
        }
    }
    // An rss element without items is still a feed and gives an empty list, not nullopt.
    if (reader.hasError() || !sawRss) {
        if (error)
            *error = reader.hasError() ? reader.errorString().toStdString() : "not an RSS feed";
        return std::nullopt;
    }
    return items;
}
