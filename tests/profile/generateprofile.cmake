# Generates the constants header from one profile, as configuring the
# project does: cmake -DPROFILE=FILE -DOUTPUT=HEADER -P generateprofile.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/shopprofile.cmake)
shop_helper_generate_profile("${PROFILE}" "${OUTPUT}")
