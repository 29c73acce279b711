# The Debian package fdravel_<version>_<arch>.deb, built by cpack from what
# `cmake --install` installs. tools/package.sh configures the build for it
# (Release, prefix /usr, the module in Debian's python3 directory) and runs
# cpack. The libraries the programs link are found by dpkg-shlibdeps.

set(FDRAVEL_PACKAGE_MAINTAINER "Fdravel authors <fdravel@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fdravel)
# Two packages, the Debian way: fdravel (programs, module, data, manual pages)
# and libfdravel-dev (headers, static library, CMake package, fdravel.pc).
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified Development)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME fdravel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libfdravel-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
"The static library libfdravel with its headers (<fdravel/...>), a CMake
package (find_package(Fdravel) gives Fdravel::fdravel) and fdravel.pc: the
equations of state of the Lennard-Jones fluid behind one registry, every
property from exact derivatives, critical points, saturation and coexistence,
the standing of a state, and the shipped molecular-simulation data.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${FDRAVEL_PACKAGE_MAINTAINER}")
# Each package's synopsis is the first line of its Description below; no
# shared CPACK_PACKAGE_DESCRIPTION_SUMMARY, which CPack would put before both.
set(fdravel_programs_synopsis "state values of the Lennard-Jones fluid in reduced units")
# The long description, a file of its own that a test checks against the
# registry (every equation named).
file(READ ${CMAKE_CURRENT_LIST_DIR}/package_description.txt CPACK_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
# Each package's Description: its synopsis line, then its long description
# (CPack would otherwise give the programs' package the synopsis alone).
set(CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION "${fdravel_programs_synopsis}\n${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
    "Lennard-Jones fluid equations of state: C++ development files\n${CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# dpkg-shlibdeps adds the shared libraries; the module also needs the one
# Python its file name is built for, and NumPy.
set(fdravel_package_depends "")
if(FDRAVEL_PYTHON)
  string(REGEX REPLACE "^([0-9]+)\\.([0-9]+)$" "\\1" fdravel_py_major "${FDRAVEL_PYTHON_VERSION}")
  string(REGEX REPLACE "^([0-9]+)\\.([0-9]+)$" "\\2" fdravel_py_minor "${FDRAVEL_PYTHON_VERSION}")
  math(EXPR fdravel_py_next "${fdravel_py_minor} + 1")
  set(fdravel_package_depends
      "python3 (>= ${FDRAVEL_PYTHON_VERSION}~), python3 (<< ${fdravel_py_major}.${fdravel_py_next}), python3-numpy")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${fdravel_package_depends}")
# The window's face, for its Japanese messages.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")

include(CPack)
