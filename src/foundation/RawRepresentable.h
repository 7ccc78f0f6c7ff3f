#pragma once

#include <optional>

// How a type converts to and from its raw value. Specialise for an enumeration:
//   template<> struct RawRepresentable<Mode> {
//       using RawValue = int64_t;
//       static RawValue rawValue(Mode);
//       static std::optional<Mode> fromRawValue(const RawValue&);
//   };
template<class T>
struct RawRepresentable;
