#pragma once

#include <QPointer>
#include <QWidget>

#include <string>

class TabView;

// One page of a tab view: an identifier, a label and the page's view. While its page is not
// selected the view is out of the view tree, owned by the item.
class TabViewItem {
public:
    explicit TabViewItem(std::string identifier = {});
    ~TabViewItem();
    TabViewItem(const TabViewItem&) = delete;
    TabViewItem& operator=(const TabViewItem&) = delete;

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string identifier) { identifier_ = std::move(identifier); }
    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }

    QWidget* view() const { return view_; }
    // Takes the view (the item deletes it when the view is not in a window's tree by then).
    void setView(QWidget* view);

    TabView* tabView() const { return tabView_; }

private:
    friend class TabView;

    std::string identifier_;
    std::string label_;
    QPointer<QWidget> view_;
    TabView* tabView_ = nullptr;
};
