#pragma once
// The measuring tools' clock for a share of a core: the user and system time this process has
// used so far, from /proc/self/stat.
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

inline double ProcessCpuSeconds()
{
    std::ifstream in("/proc/self/stat");
    std::string line;
    std::getline(in, line);
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 1; i <= 13 && rest >> field; ++i) {
        if (i == 12) utime = std::stoll(field);
        if (i == 13) stime = std::stoll(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}
