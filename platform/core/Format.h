#pragma once
// The printf-style formatter behind CString::Format, with MFC's Unicode conventions and
// type safety: each argument carries its own type, so the text can never read the wrong
// thing. %s, %S, %ls, %hs take any string (its own type decides how it is decoded); %c takes
// a UTF-16 unit, %C an 8-bit character; %d %i %u %x %X %o take any integer at its own width,
// whatever length modifier (h l ll L I I32 I64 z j t w) the format names; %f %F %e %E %g %G
// %a %A take any number; %p a pointer; %% a percent sign. Flags "-+ 0#", width, precision and
// "*" work as in printf. A directive without an argument is copied as written; %n is ignored.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

// One argument of a format, captured with its type. It refers to strings, so it lives
// only for the duration of the call that formats it.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Real, Wide, WideChars, Narrow, Pointer };

    template <typename T>
        requires std::integral<T>
    FormatArg(T value)
        : m_kind(std::is_signed_v<T> ? Kind::Signed : Kind::Unsigned)
        , m_bits(static_cast<int>(sizeof(T) * 8))
    {
        if constexpr (std::is_signed_v<T>)
            m_signed = value;
        else
            m_unsigned = value;
    }
    template <typename T>
        requires std::is_enum_v<T>
    FormatArg(T value) : FormatArg(static_cast<std::underlying_type_t<T>>(value))
    {
    }
    template <typename T>
        requires std::floating_point<T>
    FormatArg(T value) : m_kind(Kind::Real), m_real(static_cast<double>(value))
    {
    }
    FormatArg(const char16_t* text);
    FormatArg(const wchar_t* text);
    FormatArg(const char* text);
    FormatArg(std::u16string_view text) : m_kind(Kind::Wide), m_wide(text) {}
    FormatArg(const std::u16string& text) : m_kind(Kind::Wide), m_wide(text) {}
    FormatArg(std::string_view text) : m_kind(Kind::Narrow), m_narrow(text) {}
    FormatArg(const std::string& text) : m_kind(Kind::Narrow), m_narrow(text) {}
    FormatArg(std::nullptr_t) : m_kind(Kind::Pointer), m_pointer(nullptr) {}
    template <typename T>
        requires(!std::is_same_v<std::remove_cv_t<T>, char> && !std::is_same_v<std::remove_cv_t<T>, char16_t>
                 && !std::is_same_v<std::remove_cv_t<T>, wchar_t>)
    FormatArg(T* pointer) : m_kind(Kind::Pointer), m_pointer(static_cast<const volatile void*>(pointer))
    {
    }
    // String classes of the program (CString, CStringA) are taken by what Str() gives.
    template <typename T>
        requires requires(const T& text) {
            { text.Str() } -> std::convertible_to<std::u16string_view>;
        }
    FormatArg(const T& text) : FormatArg(std::u16string_view(text.Str()))
    {
    }
    template <typename T>
        requires requires(const T& text) {
            { text.Str() } -> std::convertible_to<std::string_view>;
        }
    FormatArg(const T& text) : FormatArg(std::string_view(text.Str()))
    {
    }

    Kind GetKind() const { return m_kind; }
    int Bits() const { return m_bits; }
    std::int64_t Signed() const { return m_signed; }
    std::uint64_t Unsigned() const { return m_unsigned; }
    double Real() const { return m_real; }
    std::u16string_view Wide() const { return m_wide; }
    const wchar_t* WideChars() const { return m_wideChars; }
    std::string_view Narrow() const { return m_narrow; }
    bool IsNullText() const { return m_nullText; }
    const volatile void* Pointer() const { return m_pointer; }

private:
    Kind m_kind;
    int m_bits = 64;
    bool m_nullText = false;
    std::int64_t m_signed = 0;
    std::uint64_t m_unsigned = 0;
    double m_real = 0.0;
    std::u16string_view m_wide;
    const wchar_t* m_wideChars = nullptr;
    std::string_view m_narrow;
    const volatile void* m_pointer = nullptr;
};

// Formats `format` (a null format gives an empty text) with `args`.
std::u16string FormatText(const char16_t* format, std::initializer_list<FormatArg> args);
std::u16string FormatText(std::u16string_view format, std::initializer_list<FormatArg> args);
