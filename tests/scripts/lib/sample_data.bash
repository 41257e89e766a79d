# Sourced by the scripts that run the client on the sample data tree.

source "$(dirname "${BASH_SOURCE[0]}")/python.bash"

# sample_data DEST SOURCE_DIR LOG: fills the folder DEST with the sample data tree: a copy of the
# one CTest's fixture generated for the run (KV_SAMPLE_TREE, whole when its stamp file is there),
# else the generator of the source tree run into it, with its output in LOG. Fails, saying why,
# when the generator fails.
sample_data() {
    local dest=$1 source_dir=$2 log=$3
    mkdir -p "$dest"
    if [[ -n "${KV_SAMPLE_TREE:-}" && -f "$KV_SAMPLE_TREE.stamp" && -d "$KV_SAMPLE_TREE" ]]; then
        cp -R "$KV_SAMPLE_TREE/." "$dest/" && return 0
    fi
    if ! python3 -B "$source_dir/tools/sampledata/generate.py" "$dest" >"$log" 2>&1; then
        cat "$log"
        echo "FAIL: the sample data could not be generated"
        return 1
    fi
}
