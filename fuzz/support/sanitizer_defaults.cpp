// The address sanitizer's defaults for every fuzz target (ASAN_OPTIONS still overrides each of them).
//
// The quarantine holds freed memory back from reuse so that a use after free is caught. Its default of
// 256 MB is meant for programs that run once: an execution of a target allocates and frees well under a
// megabyte, so with the default every allocation of every execution is taken from memory never touched
// before, and the page faults and clearing cost several times the execution itself. 16 MB still holds
// the memory of many executions back, enough for any use after free inside one of them (or between a
// few); the memory it cycles through stays in place, and the targets run three to four times faster.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:allocator_release_to_os_interval_ms=-1";
}
