#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/containers/shared_array.h"

class PSearchPathList;
class String;

using StringArray = PSharedArray<String>;

// The engine's text type. Copies share one counted body until one of them is changed, so a String is cheap to pass
// and to keep. The counts are plain integers and short bodies come from a pool: use it on the main thread only.
class String {
public:
    constexpr String() = default;
    String(std::string_view text);
    String(const char* text) : String(std::string_view{text}) {}
    String(const String& other);
    String(String&& other) noexcept : body_(std::exchange(other.body_, nullptr)) {}
    String& operator=(String other) noexcept;
    ~String();

    static String FromLong(std::int32_t value);
    static String FromULong(std::uint32_t value);

    int Length() const { return body_ ? body_->length : 0; }
    bool IsEmpty() const { return Length() == 0; }
    const char* CStr() const { return body_ ? body_->Characters() : ""; }
    std::string_view View() const { return {CStr(), static_cast<std::size_t>(Length())}; }
    operator std::string_view() const { return View(); }
    char operator[](int index) const { return CStr()[index]; }

    void Assign(std::string_view text);
    void Append(std::string_view text);
    void ToLower();  // A to Z only

    friend String operator+(std::string_view first, std::string_view second) { return {first, second}; }
    friend bool operator==(std::string_view a, std::string_view b) { return a.compare(b) == 0; }
    bool Compare(std::string_view other, bool caseSensitive) const;  // true when equal
    bool HasDigit() const;

    // The first run of digits, wherever it lies, negated by a '-' right before it: "x-7" is -7 and "1e3" is 1. A run
    // too long for an int gives the largest or the smallest one.
    std::int32_t ToInt() const;

    // Positions are clamped to the text. Mid(0, 0) is the first character.
    String Left(int count) const;
    String Mid(int first, int end) const;

    // The pieces between runs of separators; none of them is empty.
    StringArray Split(std::string_view separators) const;

    // The ELF hash, which keys every dictionary and names the types and fields in files.
    static constexpr std::uint32_t Hash(std::string_view text) {
        std::uint32_t hash = 0;
        for (const char character : text) {
            hash = (hash << 4) + static_cast<unsigned char>(character);
            const std::uint32_t top = hash & 0xF0000000;
            hash = (hash ^ (top >> 24)) & ~top;
        }
        return hash;
    }
    std::uint32_t Hash() const { return Hash(View()); }

    // The text as a path, in which both kinds of slash separate. For "C:\games\x.txt":
    String Drive() const;             // "C"
    String Directory() const;         // "\games\"
    String Path() const;              // "C:\games\"
    String FileName() const;          // "x"
    String Extension() const;         // "txt"
    String NameAndExtension() const;  // "x.txt"
    void SetNameAndExtension(const String& other);
    void SetExtension(std::string_view extension);
    void AppendPath(const String& directory);  // moves the file name there; its own directory is dropped

    // The text as a file name, which may hold wildcards. A null list stands for the global search path.
    String FullPath() const;
    int CountMatches(bool useSearchPath, const PSearchPathList* list, bool tryPacks) const;
    bool FileExists(bool useSearchPath = true, const PSearchPathList* list = nullptr) const;
    String FindMatch(int number, bool useSearchPath, const PSearchPathList* list = nullptr) const;  // counts from 1

private:
    // The characters and their terminator follow this header in the same block.
    struct Body {
        int references;
        int capacity;
        int length;

        char* Characters() { return reinterpret_cast<char*>(this + 1); }
    };

    String(std::string_view first, std::string_view second);
    static Body* AllocBody(int capacity);
    static void FreeBody(Body* body);
    bool CanHoldInPlace(std::size_t length) const;
    void WriteInPlace(int position, std::string_view text);

    Body* body_ = nullptr;  // null is the empty string
};

// Text made by the rules of printf.
[[gnu::format(printf, 1, 2)]] String Format(const char* format, ...);

// The number that a text starts with, as the C library reads it; 0 when there is none. Integers saturate.
std::int32_t ParseInt(std::string_view text);
double ParseReal(std::string_view text);

bool EqualIgnoringCase(std::string_view a, std::string_view b);
