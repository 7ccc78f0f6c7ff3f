#pragma once

// Something that receives the values of a stream.
template<class T>
class SubscriberType {
public:
    using SubscriberValueType = T;
    virtual ~SubscriberType() = default;
    virtual void next(const T& value) = 0;
};
