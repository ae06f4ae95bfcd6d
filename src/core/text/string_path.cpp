#include "core/text/string.h"

namespace {

constexpr std::string_view kSlashes = "\\/";
constexpr std::size_t kNone = std::string_view::npos;

// What follows the drive letter and the directory.
std::string_view LastComponent(std::string_view path) {
    if (path.size() >= 2 && path[1] == ':') path.remove_prefix(2);
    const std::size_t slash = path.find_last_of(kSlashes);
    return slash == kNone ? path : path.substr(slash + 1);
}

String WithColon(const String& drive) { return drive.IsEmpty() ? drive : drive + ":"; }

String WithExtension(const String& name, std::string_view extension) {
    if (extension.empty()) return name;
    return name + (extension.starts_with('.') ? "" : ".") + extension;
}

}  // namespace

// A colon behind a slash is part of a file name, as it may be on this system.
String String::Drive() const {
    const std::size_t colon = View().find(':');
    return colon < View().find_first_of(kSlashes) ? View().substr(0, colon) : std::string_view{};
}

String String::Directory() const {
    const std::string_view path = View().substr(WithColon(Drive()).Length());
    const std::size_t slash = path.find_last_of(kSlashes);
    return slash == kNone ? std::string_view{} : path.substr(0, slash + 1);
}

String String::Path() const { return WithColon(Drive()) + Directory(); }

String String::FileName() const {
    const std::string_view name = LastComponent(View());
    return name.substr(0, name.rfind('.'));
}

String String::Extension() const {
    const std::string_view name = LastComponent(View());
    const std::size_t dot = name.rfind('.');
    return dot == kNone ? std::string_view{} : name.substr(dot + 1);
}

String String::NameAndExtension() const { return WithExtension(FileName(), Extension()); }

void String::SetNameAndExtension(const String& other) { *this = Path() + other.NameAndExtension(); }

void String::SetExtension(std::string_view extension) { *this = Path() + WithExtension(FileName(), extension); }

void String::AppendPath(const String& directory) {
    const String drive = directory.Drive().IsEmpty() ? Drive() : directory.Drive();
    *this = WithColon(drive) + directory.Directory() + NameAndExtension();
}
