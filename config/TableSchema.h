#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/TableReader.h"
#include "config/TableWriter.h"

// The schema of every table record: each record type lists its fields once, in declaration
// order, as Field<tag, &Record::member>{"name"} in a static constexpr Fields(). The reader,
// the writer and the exporter's design-data loader all walk that one list.

namespace VekConfig {

/// Type codes of the high 16 bits of a tag.
enum class TableTypeCode : int32_t {
    None = 0,
    Int32 = 1,
    Int64 = 2,
    UInt32 = 3,
    UInt64 = 4,
    Float = 5,
    String = 6,
    Bool = 7,
    Enum = 8,
    Struct = 9,
    TableRow = 10,
};

template <class T>
concept TableRecord = requires {
    T::Fields();
};

template <class T>
struct IsTableList : std::false_type {};
template <class T>
struct IsTableList<std::vector<T>> : std::true_type {};

template <class T>
struct TableElement {
    using type = T;
};
template <class T>
struct TableElement<std::vector<T>> {
    using type = T;
};

/// Whether a value of type T (a list: its element type) may be written under type code `code`.
template <class T>
constexpr bool TypeCodeFits(int32_t code) {
    using E = typename TableElement<T>::type;
    using C = TableTypeCode;
    if constexpr (std::is_same_v<E, bool>)
        return code == int32_t(C::Bool);
    else if constexpr (std::is_same_v<E, int32_t>)
        return code == int32_t(C::Int32);
    else if constexpr (std::is_same_v<E, int64_t>)
        return code == int32_t(C::Int64);
    else if constexpr (std::is_same_v<E, uint32_t>)
        return code == int32_t(C::UInt32);
    else if constexpr (std::is_same_v<E, uint64_t>)
        return code == int32_t(C::UInt64);
    else if constexpr (std::is_same_v<E, float>)
        return code == int32_t(C::Float);
    else if constexpr (std::is_same_v<E, std::string>)
        return code == int32_t(C::String);
    else if constexpr (std::is_enum_v<E>)
        return code == int32_t(C::Enum);
    else if constexpr (TableRecord<E>)
        return code == int32_t(C::Struct) || code == int32_t(C::TableRow);
    else
        return false;
}

template <class M>
struct MemberPointerTraits;
template <class C, class T>
struct MemberPointerTraits<T C::*> {
    using Record = C;
    using Type = T;
};

/// One field of a record: its tag in the file, the member it fills and its design-data name.
template <int32_t Tag, auto Member>
struct Field {
    using Record = typename MemberPointerTraits<decltype(Member)>::Record;
    using Type = typename MemberPointerTraits<decltype(Member)>::Type;
    static constexpr int32_t tag = Tag;
    static constexpr auto member = Member;
    static_assert(TypeCodeFits<Type>(Tag >> 16), "the tag's type code does not match the member's type");

    std::string_view name;
};

template <TableRecord R>
using FieldList = decltype(R::Fields());

/// The low 16 bits of every tag are the field's position in the list.
template <TableRecord R>
constexpr bool FieldPositionsMatch() {
    return []<size_t... I>(std::index_sequence<I...>) {
        return (((std::tuple_element_t<I, FieldList<R>>::tag & 0xFFFF) == int32_t(I)) && ...);
    }
    (std::make_index_sequence<std::tuple_size_v<FieldList<R>>>{});
}

/// Calls fn(field) for each field of R in declaration order.
template <TableRecord R, class Fn>
constexpr void ForEachField(Fn&& fn) {
    std::apply([&](const auto&... field) { (fn(field), ...); }, R::Fields());
}

template <TableRecord R>
void ReadRecord(R& record, TableReader& reader);
template <TableRecord R>
void WriteRecord(const R& record, TableWriter& writer);

template <class T>
void ReadTableValue(TableReader& reader, T& out) {
    if constexpr (IsTableList<T>::value) {
        typename T::value_type element{};
        ReadTableValue(reader, element);
        out.push_back(std::move(element));
    } else if constexpr (std::is_same_v<T, bool>) {
        out = reader.ReadBool();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        out = reader.ReadInt32();
    } else if constexpr (std::is_same_v<T, int64_t>) {
        out = reader.ReadInt64();
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        out = reader.ReadUInt32();
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        out = reader.ReadUInt64();
    } else if constexpr (std::is_same_v<T, float>) {
        out = reader.ReadFloat();
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = reader.ReadString();
    } else if constexpr (std::is_enum_v<T>) {
        out = reader.ReadEnum<T>();
    } else {
        out = reader.ReadStruct<T>([](T& record, TableReader& child) { ReadRecord(record, child); });
    }
}

template <class T>
void WriteTableValue(TableWriter& writer, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        writer.WriteBool(value);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        writer.WriteInt32(value);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        writer.WriteInt64(value);
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        writer.WriteUInt32(value);
    } else if constexpr (std::is_same_v<T, uint64_t>) {
        writer.WriteUInt64(value);
    } else if constexpr (std::is_same_v<T, float>) {
        writer.WriteFloat(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.WriteString(value);
    } else if constexpr (std::is_enum_v<T>) {
        writer.WriteEnum(value);
    } else {
        writer.WriteStruct([&](TableWriter& w) { WriteRecord(value, w); });
    }
}

/// Reads tags until the record ends: a known tag fills its field (a list tag appends), any
/// other tag is passed over without reading what follows it.
template <TableRecord R>
void ReadRecord(R& record, TableReader& reader) {
    static_assert(FieldPositionsMatch<R>(), "a tag's position does not match its field's position");
    for (int32_t tag = reader.ReadTag(); tag != kEndOfRecord; tag = reader.ReadTag()) {
        std::apply(
            [&](const auto&... field) {
                (void)((field.tag == tag ? (ReadTableValue(reader, record.*field.member), true) : false) ||
                       ...);
            },
            R::Fields());
    }
}

/// Writes every field in declaration order; a list writes one (tag, value) pair per element.
template <TableRecord R>
void WriteRecord(const R& record, TableWriter& writer) {
    ForEachField<R>([&](const auto& field) {
        const auto& value = record.*field.member;
        if constexpr (IsTableList<std::remove_cvref_t<decltype(value)>>::value) {
            for (const auto& element : value) {
                writer.WriteTag(field.tag);
                WriteTableValue(writer, element);
            }
        } else {
            writer.WriteTag(field.tag);
            WriteTableValue(writer, value);
        }
    });
}

}  // namespace VekConfig
