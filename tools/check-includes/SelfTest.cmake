# cmake -DTOOL=check-includes -DWORK=DIR -P SelfTest.cmake
# Runs the include check over a small tree in DIR: clean it passes; with one upward
# edge and one third-party header it fails naming both files and lines; a table
# whose edges form a cycle, or that keeps an exception nothing needs, fails too.

file(REMOVE_RECURSE "${WORK}")
set(src "${WORK}/src")
file(WRITE "${src}/foundation/Ids.h" "#pragma once\n")
file(WRITE "${src}/fighter/Fighter.h" "// A fighter.\n#pragma once\n#include \"foundation/Ids.h\"\n")
file(WRITE "${src}/match/Match.h" "#pragma once\n#include \"fighter/Fighter.h\"\n")
file(WRITE "${src}/match/Match.cpp" "#include \"Match.h\"\n#include <vector>\n")
file(WRITE "${src}/look/Picture.cpp" "#include \"match/Match.h\"\n")
file(WRITE "${src}/platform/render/Window.cpp" "#include <SDL.h>\n")
file(WRITE "${WORK}/rules.txt" "
fighter: foundation   # a comment
match:   fighter foundation
look:    match
third-party: <SDL
")

function(check expected_status)
  execute_process(COMMAND "${TOOL}" "${src}" "${WORK}/rules.txt" RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE out)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "expected exit status ${expected_status}, got ${status}:\n${out}")
  endif()
  foreach(line ${ARGN})
    string(FIND "${out}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "expected \"${line}\" in:\n${out}")
    endif()
  endforeach()
  set(out "${out}" PARENT_SCOPE)
endfunction()

check(0)

# One edge upward (line 3) and one third-party header outside platform/ (line 2).
file(WRITE "${src}/fighter/Fighter.h" "// A fighter.\n#pragma once\n  # include \"match/Match.h\"\n")
file(WRITE "${src}/look/Picture.cpp" "#include \"match/Match.h\"\n#include <SDL_image.h>\n")
check(1
  "src/fighter/Fighter.h:3: fighter/ may not include match/ (\"match/Match.h\")"
  "src/look/Picture.cpp:2: only platform/ may include <SDL_image.h>"
  "2 include rule breaches")
string(FIND "${out}" "Match.cpp" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "a header next to its file was taken for another folder:\n${out}")
endif()

# Allowing the upward edge makes a cycle; an exception covers the picture, another
# one covers nothing.
file(APPEND "${WORK}/rules.txt" "
fighter: match
except src/look/Picture.cpp: <SDL_image.h>
except src/look/Gone.cpp: <SDL.h>
")
check(1
  "the allowed edges form a cycle among fighter, match"
  "the exception for src/look/Gone.cpp including <SDL.h> is no longer needed"
  "2 include rule breaches")
