# Sourced by the scripts that run the client under Xvfb: python3 as the interpreter itself
# (KV_PYTHON, which CTest passes, else resolved once here), because a version manager's shim in
# front of python3 can take seconds a start on a busy machine and the scripts start it often.
if [[ -z "${KV_PYTHON:-}" ]]; then
    KV_PYTHON=$(command python3 -c 'import sys; print(sys.executable)' 2>/dev/null) ||
        KV_PYTHON=python3
fi
export KV_PYTHON
python3() { "$KV_PYTHON" "$@"; }
