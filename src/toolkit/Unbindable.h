#pragma once

// A binding that can be undone: `unbind()` drops its references to both ends,
// after which the closures it installed do nothing.
class Unbindable {
public:
    virtual ~Unbindable() = default;

    virtual void unbind() = 0;
};
