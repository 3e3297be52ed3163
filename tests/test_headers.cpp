// The object the test programs' shared precompiled headers are built for.
