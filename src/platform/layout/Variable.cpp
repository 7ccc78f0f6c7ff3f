/*
 * Gives each variable its own shared data and a process-wide id, counting up from 1.
 */
#include "platform/layout/Variable.h"

#include <atomic>

namespace {
std::atomic<uint64_t> nextVariableId{1};
}

Variable::Variable()
    : Variable(std::string()) {}

Variable::Variable(std::string name)
    : data_(std::make_shared<Data>()) {
    data_->name = std::move(name);
    data_->id = nextVariableId++;
}
