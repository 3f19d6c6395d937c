/* A library with one thread-local block reached through __tls_get_addr, as a dlopen'd
   library's thread_local data is (Mesa's LLVM has such blocks). */
__thread char dynamic_tls_block[24];

char* dynamic_tls_block_address(void)
{
    return dynamic_tls_block;
}
