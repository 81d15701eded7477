#pragma once

#include <string_view>

// One declaration per record lists its fields by name; every reader, writer
// and copier of records works from it.
//
//   struct RewardItem {
//       int order = 0;
//       float amount = 0.0F;
//       REELHOUSE_RECORD(RewardItem, order, amount)
//   };
//
// The macro gives the record
// - a static Fields(self, visit) that calls visit("order", self.order) and so
//   on in the listed order (self may be const);
// - a RecordName and a member-wise ==.
// Members left out of the list are not part of the record.
// REELHOUSE_RECORD_EXTENDS(Type, Base, fields...) lists Base's fields first.
// REELHOUSE_FIELDS(fields...) gives only Fields(), for classes that are not
// plain values (components whose listed fields are their serialized state).
//
// The JSON mapping is in base/RecordJson.h; base::record::CopyFields copies
// the listed fields of one object onto another.

#define REELHOUSE_RECORD_PARENS ()
#define REELHOUSE_RECORD_EXPAND(...) \
    REELHOUSE_RECORD_EXPAND4(        \
        REELHOUSE_RECORD_EXPAND4(REELHOUSE_RECORD_EXPAND4(REELHOUSE_RECORD_EXPAND4(__VA_ARGS__))))
#define REELHOUSE_RECORD_EXPAND4(...) \
    REELHOUSE_RECORD_EXPAND3(         \
        REELHOUSE_RECORD_EXPAND3(REELHOUSE_RECORD_EXPAND3(REELHOUSE_RECORD_EXPAND3(__VA_ARGS__))))
#define REELHOUSE_RECORD_EXPAND3(...) \
    REELHOUSE_RECORD_EXPAND2(         \
        REELHOUSE_RECORD_EXPAND2(REELHOUSE_RECORD_EXPAND2(REELHOUSE_RECORD_EXPAND2(__VA_ARGS__))))
#define REELHOUSE_RECORD_EXPAND2(...) \
    REELHOUSE_RECORD_EXPAND1(         \
        REELHOUSE_RECORD_EXPAND1(REELHOUSE_RECORD_EXPAND1(REELHOUSE_RECORD_EXPAND1(__VA_ARGS__))))
#define REELHOUSE_RECORD_EXPAND1(...) __VA_ARGS__
#define REELHOUSE_RECORD_FOR_EACH(macro, ...) \
    __VA_OPT__(REELHOUSE_RECORD_EXPAND(REELHOUSE_RECORD_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define REELHOUSE_RECORD_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(REELHOUSE_RECORD_FOR_EACH_AGAIN REELHOUSE_RECORD_PARENS(macro, __VA_ARGS__))
#define REELHOUSE_RECORD_FOR_EACH_AGAIN() REELHOUSE_RECORD_FOR_EACH_STEP

#define REELHOUSE_RECORD_VISIT(name) visit(#name, self.name);

#define REELHOUSE_FIELDS(...)                                          \
    template <class Self, class Visit>                                 \
    static void Fields(Self& self, Visit&& visit) {                    \
        REELHOUSE_RECORD_FOR_EACH(REELHOUSE_RECORD_VISIT, __VA_ARGS__) \
    }

#define REELHOUSE_FIELDS_EXTENDS(Base, ...)                            \
    template <class Self, class Visit>                                 \
    static void Fields(Self& self, Visit&& visit) {                    \
        Base::Fields(self, visit);                                     \
        REELHOUSE_RECORD_FOR_EACH(REELHOUSE_RECORD_VISIT, __VA_ARGS__) \
    }

#define REELHOUSE_RECORD(Type, ...)                       \
    static constexpr std::string_view RecordName = #Type; \
    REELHOUSE_FIELDS(__VA_ARGS__)                         \
    friend bool operator==(const Type&, const Type&) = default;

#define REELHOUSE_RECORD_EXTENDS(Type, Base, ...)         \
    static constexpr std::string_view RecordName = #Type; \
    REELHOUSE_FIELDS_EXTENDS(Base, __VA_ARGS__)           \
    friend bool operator==(const Type&, const Type&) = default;

namespace base::record {

struct FieldProbe {
    template <class V>
    void operator()(const char*, V&) const {}
};

// Any type with a static Fields(self, visit) listing its members.
template <class T>
concept Record = requires(T& value) { T::Fields(value, FieldProbe{}); };

}  // namespace base::record
