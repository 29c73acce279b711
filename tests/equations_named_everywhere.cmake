# cmake -DLJSTATE=... [-DHELP=ON] [-DPAGES=a.1.in;...] [-DTEXTS=file;...]
#       [-DCOUNT_FREE=file;...] [-DPYTHON=... -DPYTHONPATH=...]
#       -P equations_named_everywhere.cmake
# Fails unless every equation of the registry (as `ljstate eos --tsv` lists
# them) is named where users read about them:
# - with HELP, `ljstate --help`, by its short name;
# - each manual page source in PAGES, by its short name as a term (.B, .BR);
# - each text in TEXTS (the package's description), by its short name or
#   its name with author and year ("Thol et al. (2016)");
# - the Python module's docstring, when PYTHON is given, by both.
# None of those, nor the files in COUNT_FREE (pyproject.toml, desktop entries),
# may state a number of equations ("five equations", "seven published
# equations"): such a count goes stale when an equation is added.
execute_process(COMMAND "${LJSTATE}" eos --tsv RESULT_VARIABLE status OUTPUT_VARIABLE listing)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "${LJSTATE} eos --tsv: exit status ${status}")
endif()
# The first two columns of every line: eos (the short name) and name; the
# first line is the header.
string(REGEX MATCHALL "\n[^\t\n]+\t[^\t\n]+" pairs "\n${listing}")
list(POP_FRONT pairs header)
if(NOT header STREQUAL "\neos\tname")
  message(FATAL_ERROR "unexpected header of ljstate eos --tsv: ${header}")
endif()
set(shorts "")
set(fulls "")
foreach(pair IN LISTS pairs)
  string(REGEX REPLACE "^\n([^\t]+)\t(.+)$" "\\1" short "${pair}")
  string(REGEX REPLACE "^\n([^\t]+)\t(.+)$" "\\2" full "${pair}")
  list(APPEND shorts "${short}")
  list(APPEND fulls "${full}")
endforeach()
list(LENGTH shorts count)
if(count EQUAL 0)
  message(FATAL_ERROR "ljstate eos --tsv lists no equation")
endif()
math(EXPR last "${count} - 1")

set(missing "")
set(counted "")
# A text with every run of blanks and line ends made one blank.
function(normalise text out)
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  set(${out} " ${text} " PARENT_SCOPE)
endfunction()
function(check_no_count what text)
  string(TOLOWER "${text}" lower)
  if(lower MATCHES "[ (](one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|[0-9]+) ([a-z-]+ )?equations")
    set(counted "${counted};${what}: '${CMAKE_MATCH_0}'" PARENT_SCOPE)
  endif()
endfunction()

# ljstate --help: each short name as a word.
if(HELP)
  execute_process(COMMAND "${LJSTATE}" --help RESULT_VARIABLE status OUTPUT_VARIABLE help)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${LJSTATE} --help: exit status ${status}")
  endif()
  normalise("${help}" help)
  foreach(short IN LISTS shorts)
    if(NOT help MATCHES "[ ,:(]${short}[ ,.;)]")
      list(APPEND missing "ljstate --help: ${short}")
    endif()
  endforeach()
  check_no_count("ljstate --help" "${help}")
endif()

# The manual pages: each short name as a term of its own.
foreach(page IN LISTS PAGES)
  file(READ "${page}" text)
  get_filename_component(name "${page}" NAME)
  foreach(short IN LISTS shorts)
    if(NOT text MATCHES "\n\\.BR? \"?${short}\"?[ \n]")
      list(APPEND missing "${name}: ${short}")
    endif()
  endforeach()
  normalise("${text}" text)
  check_no_count("${name}" "${text}")
endforeach()

# Descriptions: the short name or the name with author and year.
foreach(file IN LISTS TEXTS)
  file(READ "${file}" text)
  get_filename_component(name "${file}" NAME)
  normalise("${text}" text)
  foreach(i RANGE ${last})
    list(GET shorts ${i} short)
    list(GET fulls ${i} full)
    string(FIND "${text}" "${full}" at_full)
    if(at_full EQUAL -1 AND NOT text MATCHES "[ ,:(]${short}[ ,.;)]")
      list(APPEND missing "${name}: ${short} (${full})")
    endif()
  endforeach()
  check_no_count("${name}" "${text}")
endforeach()

# The Python module's docstring: both names.
if(PYTHON)
  set(ENV{PYTHONPATH} "${PYTHONPATH}")
  execute_process(COMMAND "${PYTHON}" -c "import sys, fdravel; sys.stdout.write(fdravel.__doc__)"
                  RESULT_VARIABLE status OUTPUT_VARIABLE doc ERROR_VARIABLE errors)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${PYTHON}: fdravel.__doc__: exit status ${status}\n${errors}")
  endif()
  normalise("${doc}" doc)
  foreach(i RANGE ${last})
    list(GET shorts ${i} short)
    list(GET fulls ${i} full)
    string(FIND "${doc}" " ${short} ${full} " at)
    if(at EQUAL -1)
      list(APPEND missing "fdravel.__doc__: ${short} ${full}")
    endif()
  endforeach()
  check_no_count("fdravel.__doc__" "${doc}")
endif()

foreach(file IN LISTS COUNT_FREE)
  file(READ "${file}" text)
  get_filename_component(name "${file}" NAME)
  normalise("${text}" text)
  check_no_count("${name}" "${text}")
endforeach()

set(report "")
if(missing)
  list(JOIN missing "\n  " missing)
  string(APPEND report "\nEquations of the registry not named:\n  ${missing}")
endif()
if(counted)
  string(REPLACE ";" "\n  " counted "${counted}")
  string(APPEND report "\nCounts of equations, which go stale:${counted}")
endif()
if(report)
  message(FATAL_ERROR "${report}")
endif()
