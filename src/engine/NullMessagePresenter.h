#pragma once

#include "engine/MessagePresenter.h"

// Shows nothing; used until the application supplies its message center.
class NullMessagePresenter : public MessagePresenter {
public:
    void displayMessage(const std::string&, const std::string&, bool) override {}
    void displayMessage(const std::string&, const std::string&, int, bool) override {}
    void displayMessage(const std::string&, const std::string&, int, bool, bool) override {}
    void dismissMessage() override {}
};
