#pragma once

// The base of anything sent as a command's sender or held without a known type.
class Object {
public:
    virtual ~Object() = default;
};
