#pragma once

#include "toolkit/DataListTableView.h"

// A data list table that never takes keyboard focus.
class TableViewThatCantBecomeKey : public DataListTableView {
    Q_OBJECT
public:
    explicit TableViewThatCantBecomeKey(QWidget* parent = nullptr)
        : DataListTableView(parent) {
        setFocusPolicy(Qt::NoFocus);
    }

    bool canBecomeKeyView() const override { return false; }
    bool acceptsFirstResponder() const override { return false; }
};
