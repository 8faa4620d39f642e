#!/usr/bin/env zav
nop
