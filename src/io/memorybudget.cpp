#include "io/memorybudget.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

namespace {

constexpr std::uint64_t kNoBound = std::numeric_limits<std::uint64_t>::max();

// A number of bytes as the kernel writes it; "max" and a missing or broken
// text set no bound.
std::uint64_t bytesOf(const std::string& text) {
    const char* start = text.c_str();
    char* end = nullptr;
    const unsigned long long value = std::strtoull(start, &end, 10);
    return end == start ? kNoBound : value;
}

// The number after `key` in a table of "Key:   123 kB" lines such as
// /proc/meminfo, in bytes.
std::uint64_t kilobytesAfter(const std::string& table, const std::string& key) {
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, key.size(), key) == 0) {
            const std::uint64_t kilobytes = bytesOf(line.substr(key.size()));
            return kilobytes == kNoBound ? kNoBound : kilobytes * 1024;
        }
    }
    return kNoBound;
}

std::uint64_t leftUnder(std::uint64_t limit, std::uint64_t used) {
    if (limit == kNoBound)
        return kNoBound;
    return used == kNoBound ? limit : (limit > used ? limit - used : 0);
}

std::vector<std::string> fieldsOf(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::istringstream stream(line);
    std::string field;
    while (std::getline(stream, field, separator))
        fields.push_back(field);
    return fields;
}

bool holds(const std::string& list, const std::string& item) {
    const std::vector<std::string> items = fieldsOf(list, ',');
    return std::find(items.begin(), items.end(), item) != items.end();
}

// A control-group file system from /proc/self/mountinfo: the group its
// mount shows as its top and where it is mounted.
struct GroupMount {
    std::string top;
    std::string point;
};

// The mount of the version 2 hierarchy (`memoryController` false) or of the
// version 1 hierarchy that holds the memory controller.
bool findGroupMount(const std::string& mountInfo, bool memoryController, GroupMount& mount) {
    std::istringstream lines(mountInfo);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream words(line);
        for (std::string word; words >> word;)
            fields.push_back(word);
        const auto dash = std::find(fields.begin(), fields.end(), "-");
        if (fields.size() < 5 || fields.end() - dash < 3)
            continue;
        const std::string& type = *(dash + 1);
        const bool matches =
            memoryController ? type == "cgroup" && holds(*(dash + 3), "memory") : type == "cgroup2";
        if (matches) {
            mount = {fields[3], fields[4]};
            return true;
        }
    }
    return false;
}

} // namespace

MemoryBudget::MemoryBudget(std::string root) : root(std::move(root)) {}

MemoryBudget::~MemoryBudget() = default;

std::uint64_t MemoryBudget::spare() const {
    const std::uint64_t free =
        std::min({systemAvailable(), addressSpaceLeft(), controlGroupsLeft()});
    return std::min(CEILING, free > RESERVE ? free - RESERVE : 0);
}

std::uint64_t MemoryBudget::systemAvailable() const {
    return kilobytesAfter(contentOf("/proc/meminfo"), "MemAvailable:");
}

// The soft limit of /proc/self/limits against the process's size now.
std::uint64_t MemoryBudget::addressSpaceLeft() const {
    std::istringstream limits(contentOf("/proc/self/limits"));
    const std::string name = "Max address space";
    for (std::string line; std::getline(limits, line);) {
        if (line.compare(0, name.size(), name) != 0)
            continue;
        std::istringstream values(line.substr(name.size()));
        std::string soft;
        values >> soft;
        return leftUnder(bytesOf(soft), kilobytesAfter(contentOf("/proc/self/status"), "VmSize:"));
    }
    return kNoBound;
}

std::uint64_t MemoryBudget::controlGroupsLeft() const {
    const std::string mountInfo = contentOf("/proc/self/mountinfo");
    std::istringstream groups(contentOf("/proc/self/cgroup"));
    std::uint64_t left = kNoBound;
    for (std::string line; std::getline(groups, line);)
        left = std::min(left, controlGroupLeft(mountInfo, line));
    return left;
}

// One line of /proc/self/cgroup, "0::/path" for the version 2 hierarchy or
// "4:memory:/path" for a version 1 hierarchy with the memory controller:
// the least that the group and every group above it leave under their limit.
std::uint64_t MemoryBudget::controlGroupLeft(const std::string& mountInfo,
                                             const std::string& line) const {
    const std::string::size_type first = line.find(':');
    const std::string::size_type second = line.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos)
        return kNoBound;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const bool version1 = holds(controllers, "memory");
    if (!version1 && !(controllers.empty() && line.compare(0, first, "0") == 0))
        return kNoBound;
    GroupMount mount;
    if (!findGroupMount(mountInfo, version1, mount))
        return kNoBound;
    std::string group = line.substr(second + 1);
    // A group outside what the mount shows (another namespace) is read at
    // the mount's top.
    if (mount.top != "/")
        group = group.compare(0, mount.top.size(), mount.top) == 0 ? group.substr(mount.top.size())
                                                                   : std::string();
    const std::string limitFile = version1 ? "/memory.limit_in_bytes" : "/memory.max";
    const std::string usageFile = version1 ? "/memory.usage_in_bytes" : "/memory.current";
    std::uint64_t left = kNoBound;
    while (true) {
        const std::string folder = mount.point + group;
        left = std::min(left, leftUnder(bytesOf(contentOf(folder + limitFile)),
                                        bytesOf(contentOf(folder + usageFile))));
        const std::string::size_type slash = group.rfind('/');
        if (slash == std::string::npos)
            break;
        group.erase(slash);
    }
    return left;
}

std::string MemoryBudget::contentOf(const std::string& path) const {
    std::ifstream file(root + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
