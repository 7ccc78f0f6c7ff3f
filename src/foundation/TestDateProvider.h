#pragma once

#include "foundation/DateProviderAPI.h"

// A time that a test sets; the reference date itself (0) until then.
class TestDateProvider : public DateProviderAPI {
public:
    virtual TimeInterval testCurrentTimeIntervalFromReferenceDate() const { return m_testTime; }
    virtual void setTestCurrentTimeIntervalFromReferenceDate(TimeInterval time) { m_testTime = time; }

    TimeInterval currentTimeIntervalFromReferenceDate() const override {
        return testCurrentTimeIntervalFromReferenceDate();
    }

private:
    TimeInterval m_testTime = 0;
};
