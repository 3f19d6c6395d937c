# Java classes compiled with the javac of the JDK whose jni.h and libjvm the build uses, so the
# class files and the VM that runs them in the JNI test agree. Nothing here needs an Android SDK.
get_filename_component(TESSARIX_JDK_HOME "${JAVA_INCLUDE_PATH}" DIRECTORY)
find_program(TESSARIX_JAVAC javac HINTS "${TESSARIX_JDK_HOME}/bin" NO_DEFAULT_PATH)
if(NOT TESSARIX_JAVAC)
  message(FATAL_ERROR "No javac beside the JDK in ${TESSARIX_JDK_HOME}; run scripts/setup (default-jdk-headless).")
endif()

# tessarix_java_classes(target out_dir SOURCES file... [CLASSPATH dir...] [DEPENDS target...]):
# a target that compiles the sources into out_dir (emptied first, so a removed class does not
# linger), warnings as errors.
function(tessarix_java_classes target out_dir)
  cmake_parse_arguments(JAVA "" "" "SOURCES;CLASSPATH;DEPENDS" ${ARGN})
  set(classpath_args)
  if(JAVA_CLASSPATH)
    string(REPLACE ";" ":" classpath "${JAVA_CLASSPATH}")
    set(classpath_args -classpath ${classpath})
  endif()
  set(stamp ${out_dir}.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out_dir}
    COMMAND ${TESSARIX_JAVAC} -Xlint:all -Werror -encoding UTF-8 ${classpath_args} -d ${out_dir} ${JAVA_SOURCES}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${JAVA_SOURCES} ${JAVA_DEPENDS}
    COMMENT "javac ${target}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${stamp})
  if(JAVA_DEPENDS)
    add_dependencies(${target} ${JAVA_DEPENDS})
  endif()
endfunction()
