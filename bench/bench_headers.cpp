// The object the benchmarks' shared precompiled header is built for.
