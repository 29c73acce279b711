"""Builds the extension module fdravel with the project's own CMake build.

CMake is configured with FDRAVEL_MODULE_ONLY=ON (the libraries and the module,
no programs, tests or Qt) for the interpreter running this script, and only
the target fdravel_python is built. The version is the one in the top
CMakeLists.txt. Nothing is downloaded: pip install --no-build-isolation .
"""
import os
import re
import shutil
import subprocess
import sys
import sysconfig
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

ROOT = Path(__file__).resolve().parent


def project_version():
    text = (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"project\(\s*fdravel\s+VERSION\s+([0-9][0-9.]*)", text)
    if not match:
        raise RuntimeError("CMakeLists.txt: no 'project(fdravel VERSION x.y.z'")
    return match.group(1)


class CMakeBuild(build_ext):
    """Builds each extension as the CMake target fdravel_python."""

    def build_extension(self, ext):
        if shutil.which("cmake") is None:
            raise RuntimeError("building fdravel needs CMake and a C++20 compiler "
                               "(Debian: apt-get install cmake g++ pybind11-dev python3-dev)")
        build_dir = Path(self.build_temp).resolve() / "cmake"
        configure = [
            "cmake", "-S", str(ROOT), "-B", str(build_dir),
            "-DCMAKE_BUILD_TYPE=Release",
            "-DFDRAVEL_MODULE_ONLY=ON",
            f"-DPython3_EXECUTABLE={sys.executable}",
        ]
        try:  # pybind11 from pip, where there is one; otherwise CMake finds Debian's
            import pybind11
            configure.append(f"-Dpybind11_DIR={pybind11.get_cmake_dir()}")
        except ImportError:
            pass
        build = ["cmake", "--build", str(build_dir), "--target", "fdravel_python"]
        if "CMAKE_BUILD_PARALLEL_LEVEL" not in os.environ:
            build += ["--parallel", str(os.cpu_count() or 1)]
        subprocess.run(configure, check=True)
        subprocess.run(build, check=True)

        built = build_dir / "python" / "module" / ("fdravel" + sysconfig.get_config_var("EXT_SUFFIX"))
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(
    version=project_version(),
    ext_modules=[Extension("fdravel", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    packages=[],
    py_modules=[],
    # Not build/: that is the CMake build tree of tools/test.sh.
    options={"build": {"build_base": "build-python"}},
)
