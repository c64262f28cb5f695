# Copies the packaged resources (client/resources) into the build, file by file and only when a
# file differs, leaving out the files that velmora_gamedata writes (its English dictionary is built
# from the source one, so a plain copy would overwrite it).
#   cmake -DSOURCE=<folder> -DDESTINATION=<folder> -DGENERATED=<relative paths;...> -P CopyResources.cmake
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE _files RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(_file IN LISTS _files)
  if(NOT _file IN_LIST GENERATED)
    get_filename_component(_dir ${DESTINATION}/${_file} DIRECTORY)
    file(MAKE_DIRECTORY ${_dir})
    file(COPY_FILE ${SOURCE}/${_file} ${DESTINATION}/${_file} ONLY_IF_DIFFERENT)
  endif()
endforeach()
