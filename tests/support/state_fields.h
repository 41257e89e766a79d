// Field-by-field comparison of two state structs of the game object, from a list of their
// fields, and the check that the list names every field a struct has.
//
// A field is compared by what it means: an owning pointer by whether it holds an object, a
// list by its elements, a text by its characters up to the terminator, a number by its value,
// and a record by the bytes its construction writes (padding left out). A struct's own list is
// checked against the struct: it is constructed once over zero bytes and once over 0xFF bytes,
// and every byte that comes out the same both times belongs to some member, so a byte of that
// kind that no listed field covers is a member the list lacks.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace state_fields {

// The bytes of T that its default construction writes.
template <class T>
std::vector<bool> WrittenBytes() {
    std::vector<bool> written(sizeof(T), false);
    if constexpr (std::is_default_constructible_v<T>) {
        auto* zeros =
            static_cast<unsigned char*>(::operator new (sizeof(T), std::align_val_t{alignof(T)}));
        auto* ones =
            static_cast<unsigned char*>(::operator new (sizeof(T), std::align_val_t{alignof(T)}));
        std::memset(zeros, 0x00, sizeof(T));
        std::memset(ones, 0xFF, sizeof(T));
        T* a = new (zeros) T;
        T* b = new (ones) T;
        for (size_t i = 0; i < sizeof(T); ++i) written[i] = zeros[i] == ones[i];
        a->~T();
        b->~T();
        ::operator delete (zeros, std::align_val_t{alignof(T)});
        ::operator delete (ones, std::align_val_t{alignof(T)});
    } else {
        written.assign(sizeof(T), true);
    }
    return written;
}

template <class T>
struct IsOwning : std::false_type {};
template <class T, class D>
struct IsOwning<std::unique_ptr<T, D>> : std::true_type {};
template <class T>
struct IsOwning<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
bool Same(const T& a, const T& b);

template <class T>
bool SameRecord(const T& a, const T& b) {
    static const std::vector<bool> written = WrittenBytes<T>();
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    for (size_t i = 0; i < sizeof(T); ++i) {
        if (written[i] && x[i] != y[i]) return false;
    }
    return true;
}

template <class T>
bool Same(const T& a, const T& b) {
    if constexpr (IsOwning<T>::value) {
        return (a == nullptr) == (b == nullptr);
    } else if constexpr (IsVector<T>::value) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!Same(a[i], b[i])) return false;
        }
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (a.has_value() != b.has_value()) return false;
        return !a.has_value() || Same(*a, *b);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return a == b;
    } else if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, char>) {
        return std::strncmp(a, b, sizeof(T)) == 0;
    } else if constexpr (std::is_array_v<T> || IsStdArray<T>::value) {
        for (size_t i = 0; i < std::size(a); ++i) {
            if (!Same(a[i], b[i])) return false;
        }
        return true;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>) {
        return a == b;
    } else {
        return SameRecord(a, b);
    }
}

// A value as the failure message shows it.
template <class T>
std::string Show(const T& v) {
    if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(+v);
    } else if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, char>) {
        return "\"" + std::string(v, strnlen(v, sizeof(T))) + "\"";
    } else if constexpr (IsOwning<T>::value) {
        return v == nullptr ? "empty" : "holds an object";
    } else if constexpr (IsVector<T>::value) {
        return std::to_string(v.size()) + " entries";
    } else if constexpr (std::is_array_v<T> || IsStdArray<T>::value) {
        for (size_t i = 0; i < std::size(v); ++i) {
            if (!Same(v[i], std::remove_cvref_t<decltype(v[i])>{})) {
                return "[" + std::to_string(i) + "] " + Show(v[i]) + " ...";
            }
        }
        return "all default";
    } else {
        return "(record)";
    }
}

// Moves a value away from what it holds, where that can be done without knowing the type's
// meaning: a number by one, a text to another, every element of an array, a list by one more
// element, an empty optional filled. Owning and raw pointers and records other than these are
// left as they are (false): a made-up object or address would be no state a game could hold.
template <class T>
bool Perturb(T& v) {
    if constexpr (std::is_same_v<T, bool>) {
        v = !v;
        return true;
    } else if constexpr (std::is_arithmetic_v<T>) {
        v = v == std::numeric_limits<T>::max() ? static_cast<T>(v - 1) : static_cast<T>(v + 1);
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        U raw = static_cast<U>(v);
        Perturb(raw);
        v = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_extent_t<T>, char>) {
        if constexpr (sizeof(T) < 2) {
            return false;
        } else {
            v[0] = v[0] == 'x' ? 'y' : 'x';
            v[1] = '\0';
            return true;
        }
    } else if constexpr (std::is_array_v<T> || IsStdArray<T>::value) {
        bool any = false;
        for (auto& element : v) any = Perturb(element) || any;
        return any;
    } else if constexpr (IsVector<T>::value) {
        if constexpr (std::is_default_constructible_v<typename T::value_type> &&
                      !IsOwning<typename T::value_type>::value) {
            v.emplace_back();
            return true;
        } else {
            return false;
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        v += "x";
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (v.has_value() || !std::is_default_constructible_v<typename T::value_type>) {
            return false;
        }
        v.emplace();
        return true;
    } else {
        return false;
    }
}

// One listed field of the struct S (declared in S or in a base of it).
template <class S>
struct Field {
    std::string name;
    std::function<const void*(const S&)> address;
    size_t size = 0;
    std::function<bool(const S&, const S&)> same;
    std::function<std::string(const S&)> show;
    // Moves the field away from its value (Perturb); false when its type cannot be moved.
    std::function<bool(S&)> perturb;
};

template <class S, class T, class B>
Field<S> MakeField(std::string name, T B::*member) {
    static_assert(std::is_base_of_v<B, S>);
    Field<S> field;
    field.name = std::move(name);
    field.address = [member](const S& s) -> const void* { return &(s.*member); };
    field.size = sizeof(T);
    field.same = [member](const S& a, const S& b) { return Same(a.*member, b.*member); };
    field.show = [member](const S& s) { return Show(s.*member); };
    field.perturb = [member](S& s) { return Perturb(s.*member); };
    return field;
}

// The offsets of S's bytes written by its construction that no listed field covers, as
// "offset n" texts (empty when the list is whole).
template <class S>
std::vector<std::string> UnlistedBytes(const S& sample, const std::vector<Field<S>>& fields) {
    const std::vector<bool> written = WrittenBytes<S>();
    std::vector<bool> covered(sizeof(S), false);
    const auto* base = reinterpret_cast<const unsigned char*>(&sample);
    for (const Field<S>& field : fields) {
        const auto* at = static_cast<const unsigned char*>(field.address(sample));
        const auto offset = static_cast<size_t>(at - base);
        for (size_t i = 0; i < field.size && offset + i < sizeof(S); ++i)
            covered[offset + i] = true;
    }
    std::vector<std::string> unlisted;
    for (size_t i = 0; i < sizeof(S); ++i) {
        if (!written[i] || covered[i]) continue;
        size_t end = i;
        while (end + 1 < sizeof(S) && written[end + 1] && !covered[end + 1]) ++end;
        unlisted.push_back("bytes " + std::to_string(i) + ".." + std::to_string(end));
        i = end;
    }
    return unlisted;
}

}  // namespace state_fields

#define KV_FIELD(S, Owner, member) state_fields::MakeField<S>(#Owner "::" #member, &Owner::member)
