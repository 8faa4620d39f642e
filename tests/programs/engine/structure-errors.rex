/* A program whose blocks do not match lists the errors and runs no clause. */
say 'never written'
end
say 'still not written'
