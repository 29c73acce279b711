"""The module's version is the suite's: the one ljstate --version prints."""
import fdravel


def test_version_is_ljstates(ljstate):
    result = ljstate("--version")
    assert result.returncode == 0
    program, version = result.stdout.split()
    assert program == "ljstate"
    assert fdravel.__version__ == version
