# SPDX-License-Identifier: GPL-3.0-or-later
# Learning Locker's xAPI validator, installed with npm into a folder of the
# build tree once, even when two tests reach here at once; sourced by bash
# scripts after checks.sh.
#   install_xapi_validator FOLDER   installs it there unless it is
#   xapi_valid [--one-attempt] FILE...
#                                   every statement of the record files valid
#                                   (tests/xapi_validate.js)
xapi_validator_package=@learninglocker/xapi-validation@4.0.0
install_xapi_validator() {
    xapi_validator=$1
    need_tools node npm flock
    # npm trusts the system's certificates, as apt does: a school's proxy whose
    # certificate the machine trusts lets the install through.
    if [ -z "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f /etc/ssl/certs/ca-certificates.crt ]; then
        export NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt
    fi
    mkdir -p "$xapi_validator"
    (
        flock 9
        if [ ! -f "$xapi_validator/node_modules/@learninglocker/xapi-validation/package.json" ]; then
            npm install --prefix "$xapi_validator" --no-audit --no-fund --loglevel=error \
                "$xapi_validator_package" >"$xapi_validator/install.log" 2>&1 ||
                { cat "$xapi_validator/install.log"; exit 1; }
        fi
    ) 9>"$xapi_validator/.lock" || die "npm could not install $xapi_validator_package"
}
xapi_valid() {
    env NODE_PATH="$xapi_validator/node_modules" node "$(dirname "${BASH_SOURCE[0]}")/xapi_validate.js" "$@"
}
