// tolv-geoid: a stand-in for the national survey authority's geoid program, with its command line
// INPUT OUTPUT MODEL (see geoid_run.h).
#include "geoid/geoid_run.h"

#include <cstdio>

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string why;
    const int code = geoid::runGeoid(arguments, why);
    if (code != 0) std::fprintf(stderr, "tolv-geoid: %s\n", why.c_str());
    return code;
}
