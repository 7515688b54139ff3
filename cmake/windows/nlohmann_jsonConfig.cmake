# nlohmann-json for a cross build: Debian's headers (nlohmann-json3-dev).
include(${CMAKE_CURRENT_LIST_DIR}/host_headers.cmake)
varnel_host_header_target(nlohmann_json::nlohmann_json nlohmann)
