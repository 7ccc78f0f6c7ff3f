#pragma once

// Seconds since 2001-01-01 00:00:00 UTC.
using TimeInterval = double;

// Seconds from 1970-01-01 (the Unix epoch) to 2001-01-01.
constexpr TimeInterval kTimeIntervalSince1970 = 978307200.0;
