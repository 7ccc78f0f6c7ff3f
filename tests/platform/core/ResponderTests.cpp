/*
 * Checks how a command travels along a chain of responders until one handles it, and how selectors
 * compare. The test handlers write a line to a shared list when a command reaches them, so a test
 * sees both whether the command was handled and by whom. Chains are linked by hand with
 * setNextResponder.
 */
#include "platform/core/Responder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by the tests, so each clears it before sending a command.
std::vector<std::string> calls;

class Handler : public Responder {
public:
    Handler(std::string name, std::vector<std::string> commands) {
        for (auto& command : commands) {
            // Name and command are captured by copy, because the constructor's parameters are gone
            // when the command runs.
            addCommand(Selector(command), [name, command](Object* sender) {
                calls.push_back(name + " " + command + (sender ? " with sender" : ""));
            });
        }
    }
};

class Overriding : public Responder {
public:
    // Answering false lets the search go on to the next responder.
    bool perform(const Selector& selector, Object*) override {
        if (selector.name() != "dynamic:")
            return false;
        calls.push_back("dynamic");
        return true;
    }
};

TEST(Responder, CommandTravelsToTheFirstResponderThatHandlesIt) {
    Handler window("window", {"close:"});
    Handler controller("controller", {"takeBreakNow:", "close:"});
    Handler application("application", {"quit:"});
    window.setNextResponder(&controller);
    controller.setNextResponder(&application);
    Object sender;

    struct Row {
        const char* command;
        bool handled;
        const char* call;
    };
    // Both window and controller know "close:", and the window, being first, takes it. "quit:"
    // passes two responders before it is handled.
    const Row rows[] = {
        {"close:", true, "window close: with sender"},
        {"takeBreakNow:", true, "controller takeBreakNow: with sender"},
        {"quit:", true, "application quit: with sender"},
        {"unknown:", false, nullptr},
    };
    for (const auto& row : rows) {
        calls.clear();
        EXPECT_EQ(window.tryToPerform(Selector(row.command), &sender), row.handled) << row.command;
        if (row.call)
            EXPECT_EQ(calls, std::vector<std::string>{row.call});
        else
            EXPECT_TRUE(calls.empty());
    }
    EXPECT_TRUE(controller.respondsTo(Selector("close:")));
    EXPECT_FALSE(window.respondsTo(Selector("takeBreakNow:"))) << "respondsTo looks at this object only";
}

TEST(Responder, OverriddenPerformTakesPartInTheChain) {
    Handler first("first", {});
    Overriding second;
    first.setNextResponder(&second);
    calls.clear();
    EXPECT_TRUE(first.tryToPerform(Selector("dynamic:"), nullptr));
    EXPECT_FALSE(first.tryToPerform(Selector("other:"), nullptr));
    EXPECT_EQ(calls, std::vector<std::string>{"dynamic"});
}

TEST(Selector, ComparesAndHashesByName) {
    EXPECT_EQ(Selector("a:"), Selector("a:"));
    EXPECT_TRUE(Selector("a:") < Selector("b:"));
    EXPECT_EQ(std::hash<Selector>()(Selector("a:")), std::hash<Selector>()(Selector("a:")));
}

} // namespace
