#include "core/text/string.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "core/memory/block_pool.h"
#include "host/files/text.h"

namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr int kPooledBodySize = 32;
constexpr int kLongestPooledText = 19;

constinit PBlockPool StringPool{"string_data", kPooledBodySize};

}  // namespace

String::Body* String::AllocBody(int capacity) {
    static_assert(sizeof(Body) + kLongestPooledText + 1 == kPooledBodySize);
    void* block = capacity <= kLongestPooledText ? StringPool.Alloc() : ::operator new(sizeof(Body) + capacity + 1);
    return new (block) Body{.references = 1, .capacity = capacity, .length = 0};
}

void String::FreeBody(Body* body) {
    if (body->capacity <= kLongestPooledText) {
        StringPool.Free(body);
    } else {
        ::operator delete(body);
    }
}

String::String(std::string_view text) : String(text, {}) {}

String::String(std::string_view first, std::string_view second) {
    if (first.empty() && second.empty()) return;
    body_ = AllocBody(static_cast<int>(first.size() + second.size()));
    WriteInPlace(0, first);
    WriteInPlace(Length(), second);
}

String::String(const String& other) : body_(other.body_) {
    if (body_) ++body_->references;
}

String& String::operator=(String other) noexcept {
    std::swap(body_, other.body_);
    return *this;
}

String::~String() {
    if (body_ && --body_->references == 0) FreeBody(body_);
}

bool String::CanHoldInPlace(std::size_t length) const {
    return body_ && body_->references == 1 && length <= static_cast<std::size_t>(body_->capacity);
}

// The text may be a piece of this very body.
void String::WriteInPlace(int position, std::string_view text) {
    if (!text.empty()) std::memmove(body_->Characters() + position, text.data(), text.size());
    body_->length = position + static_cast<int>(text.size());
    body_->Characters()[body_->length] = '\0';
}

void String::Assign(std::string_view text) {
    if (CanHoldInPlace(text.size())) {
        WriteInPlace(0, text);
    } else {
        *this = String{text};
    }
}

void String::Append(std::string_view text) {
    if (CanHoldInPlace(View().size() + text.size())) {
        WriteInPlace(Length(), text);
    } else {
        *this = String{View(), text};
    }
}

void String::ToLower() {
    if (IsEmpty()) return;
    if (body_->references > 1) *this = String{View()};
    for (char& character : std::span{body_->Characters(), View().size()}) character = host::LowerCase(character);
}

String String::FromLong(std::int32_t value) { return Format("%d", value); }

String String::FromULong(std::uint32_t value) { return Format("%u", value); }

bool String::Compare(std::string_view other, bool caseSensitive) const {
    return caseSensitive ? View() == other : EqualIgnoringCase(View(), other);
}

bool String::HasDigit() const { return View().find_first_of(kDigits) != std::string_view::npos; }

std::int32_t String::ToInt() const {
    const std::string_view text = View();
    const std::size_t start = text.find_first_of(kDigits);
    if (start == std::string_view::npos) return 0;

    // Saturated, so that no range check takes a long run of digits for a small number.
    constexpr std::int64_t kLargest = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (const char digit : text.substr(start, text.find_first_not_of(kDigits, start) - start)) {
        value = std::min(value * 10 + (digit - '0'), kLargest);
    }
    const bool negative = start > 0 && text[start - 1] == '-';
    return static_cast<std::int32_t>(negative ? -value : std::min(value, kLargest - 1));
}

String String::Left(int count) const { return View().substr(0, std::max(count, 0)); }

String String::Mid(int first, int end) const {
    end = std::min(std::max({end, first, 1}), Length());
    first = std::clamp(first, 0, Length());
    return View().substr(first, end - first);
}

StringArray String::Split(std::string_view separators) const {
    const std::string_view text = View();
    StringArray pieces;
    for (std::size_t start = text.find_first_not_of(separators); start != std::string_view::npos;) {
        const std::size_t end = text.find_first_of(separators, start);
        pieces.Add(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

String Format(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);

    std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
    va_start(arguments, format);
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return String{text};
}

std::int32_t ParseInt(std::string_view text) {
    using Limits = std::numeric_limits<std::int32_t>;
    const long long value = std::strtoll(std::string{text}.c_str(), nullptr, 10);
    return static_cast<std::int32_t>(std::clamp<long long>(value, Limits::min(), Limits::max()));
}

double ParseReal(std::string_view text) { return std::strtod(std::string{text}.c_str(), nullptr); }

bool EqualIgnoringCase(std::string_view a, std::string_view b) { return host::EqualIgnoringCase(a, b); }
