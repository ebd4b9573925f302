# The layer rule as a test: every project include of a source file names a folder of its own
# layer or of one below it. Run as: cmake -DROOT=<repository> -P CheckLayers.cmake
set(engine "Engine/")
set(toolkit ${engine} "Scripts/Base/" "Common/" "OtherSDK/" "Code/")
set(conf ${toolkit} "Scripts/Conf/")
set(model ${conf} "Scripts/Data/")
set(command ${model} "Scripts/Command/")

# Folder, recursive or not, and the layer whose includes it may use.
set(layers
  "src/Engine|RECURSE|engine"
  "src/Scripts/Base|FLAT|toolkit" "src/Common|FLAT|toolkit" "src/OtherSDK|FLAT|toolkit" "src/Code|RECURSE|toolkit"
  "src/Scripts/Conf|FLAT|conf"
  "src/Scripts/Data|FLAT|model"
  "src/Scripts/Command|FLAT|command")

set(faults "")
foreach(entry IN LISTS layers)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 dir)
  list(GET parts 1 depth)
  list(GET parts 2 layer)
  if(depth STREQUAL "RECURSE")
    file(GLOB_RECURSE files "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
  else()
    file(GLOB files "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
  endif()
  foreach(f IN LISTS files)
    file(STRINGS "${f}" includes REGEX "^#include \"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" path "${line}")
      # Only the project's own folders are layered; a name without a folder is beside the file.
      if(NOT path MATCHES "^(Engine|Scripts|SDK|Code|Common|OtherSDK)/")
        continue()
      endif()
      set(ok FALSE)
      foreach(prefix IN LISTS ${layer})
        string(FIND "${path}" "${prefix}" at)
        if(at EQUAL 0)
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        file(RELATIVE_PATH rel "${ROOT}" "${f}")
        list(APPEND faults "${rel} (${layer}) includes ${path}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "includes above their layer:\n  ${text}")
endif()
