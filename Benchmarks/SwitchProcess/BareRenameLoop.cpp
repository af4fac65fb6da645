// The floor a switch is measured against: the same moves as a round trip between desktops A and
// B of a home laid out by SwitchProcessDriver, as bare renameat2(RENAME_NOREPLACE) calls and
// nothing else. Each move lists its source folder once (readdir, hidden names left out) and
// renames every item by its name, relative to the two folders' descriptors. libc only.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace {

int openFolder(const std::string &path)
{
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Every visible item of `from` into `to`; false at the first failure.
bool moveAll(const std::string &from, const std::string &to)
{
    DIR *dir = ::opendir(from.c_str());
    const int target = openFolder(to);
    if (!dir || target < 0)
        return false;
    const int source = ::dirfd(dir);
    std::vector<std::string> names;
    while (const dirent *entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.')
            names.emplace_back(entry->d_name);
    }
    bool ok = true;
    for (const std::string &name : names) {
        if (::renameat2(source, name.c_str(), target, name.c_str(), RENAME_NOREPLACE) != 0) {
            std::perror(name.c_str());
            ok = false;
            break;
        }
    }
    ::closedir(dir);
    ::close(target);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s HOME\n", argv[0]);
        return 2;
    }
    const std::string home = argv[1];
    const std::string desktop = home + "/Desktop";
    const std::string a = home + "/QuorVane Desktops/A";
    const std::string b = home + "/QuorVane Desktops/B";
    const bool ok = moveAll(desktop, a) && moveAll(b, desktop) && moveAll(desktop, b) && moveAll(a, desktop);
    return ok ? 0 : 1;
}
