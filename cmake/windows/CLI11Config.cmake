# CLI11 for a cross build: Debian's headers (libcli11-dev).
include(${CMAKE_CURRENT_LIST_DIR}/host_headers.cmake)
varnel_host_header_target(CLI11::CLI11 CLI)
